#pragma once

#include "backend/auth/google_sign_in_flow.h"
#include "backend/cloud/cloud_config.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace orbel {

// Google sign-in for a desktop program (OAuth 2.0 authorization code for installed applications):
// the consent page opens in the system browser, which comes back to a loopback listener; the code
// is exchanged with PKCE (S256) for an access token.
class GoogleSignIn : public QObject {
    Q_OBJECT
public:
    // Hands an address to the system browser; false when none took it.
    using OpenUrl = std::function<bool(const QUrl &)>;

    GoogleSignIn(QString clientId, QString clientSecret, OpenUrl openUrl, QObject *parent = nullptr);
    GoogleSignIn(const CloudConfig &config, OpenUrl openUrl, QObject *parent = nullptr);
    ~GoogleSignIn() override;

    // Google's consent page and token endpoint unless told otherwise.
    void setEndpoints(QUrl authorizationUrl, QUrl tokenUrl);
    // How long a consent may take before the flow counts as abandoned.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // The Google access token, or nothing when the user never consented: closed the browser,
    // declined, let the flow time out, or started a newer one (a new flow cancels the one before).
    // Throws AuthError when the exchange of the code fails after consent.
    QCoro::Task<std::optional<QString>> signIn();
    void cancel();

    // The flow waiting for the browser, if any (lets tests see its listener).
    GoogleSignInFlow *currentFlow() const { return m_current; }

Q_SIGNALS:
    // A flow is waiting for the browser's redirect.
    void flowStarted();

private:
    QString m_clientId;
    QString m_clientSecret;
    OpenUrl m_openUrl;
    QUrl m_authorizationUrl;
    QUrl m_tokenUrl;
    std::chrono::milliseconds m_timeout{std::chrono::minutes(10)};
    QPointer<GoogleSignInFlow> m_current;
};

} // namespace orbel
