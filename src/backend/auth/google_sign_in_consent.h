#pragma once

#include "backend/auth/google_consent.h"
#include "backend/auth/google_sign_in.h"

#include <QObject>

namespace orbel {

// The session controller's Google consent, carried out by the desktop Google sign-in.
class GoogleSignInConsent final : public QObject, public GoogleConsent {
    Q_OBJECT
public:
    explicit GoogleSignInConsent(const CloudConfig &config, QObject *parent = nullptr);

    QCoro::Task<std::optional<QString>> accessToken(std::function<void(const QUrl &)> openBrowser) override;

    GoogleSignIn &signIn() { return m_signIn; }

private:
    // The browser of the flow being started: a newer sign-in cancels the one before it.
    std::function<void(const QUrl &)> m_openBrowser;
    GoogleSignIn m_signIn;
};

} // namespace orbel
