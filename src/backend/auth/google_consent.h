#pragma once

#include "backend/auth/auth_error.h"

#include <QCoroTask>
#include <QUrl>

#include <functional>
#include <optional>

namespace orbel {

// The browser half of a Google sign-in: the consent page and the loopback answer, ending with an
// OAuth access token that the account service turns into a sign-in.
class GoogleConsent {
public:
    virtual ~GoogleConsent() = default;

    // Starts listening for the browser's answer, then hands the consent address to `openBrowser`
    // (which throws AuthError when the browser cannot be asked). Completes with the access token
    // once the user has consented, or with nothing when the user never did (declined, closed the
    // browser, gave up). Throws AuthError when the flow cannot start or the code cannot be exchanged.
    virtual QCoro::Task<std::optional<QString>> accessToken(std::function<void(const QUrl &)> openBrowser) = 0;
};

} // namespace orbel
