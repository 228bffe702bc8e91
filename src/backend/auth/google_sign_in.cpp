#include "backend/auth/google_sign_in.h"

#include "backend/auth/auth_error.h"
#include "backend/auth/google_sign_in_flow.h"

#include <QCoroSignal>

namespace orbel {

GoogleSignIn::GoogleSignIn(QString clientId, QString clientSecret, OpenUrl openUrl, QObject *parent)
    : QObject(parent), m_clientId(std::move(clientId)), m_clientSecret(std::move(clientSecret)),
      m_openUrl(std::move(openUrl)), m_authorizationUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth")),
      m_tokenUrl(QStringLiteral("https://oauth2.googleapis.com/token"))
{
}

GoogleSignIn::GoogleSignIn(const CloudConfig &config, OpenUrl openUrl, QObject *parent)
    : GoogleSignIn(config.oauthClientId, config.oauthClientSecret, std::move(openUrl), parent)
{
}

GoogleSignIn::~GoogleSignIn()
{
    cancel();
}

void GoogleSignIn::setEndpoints(QUrl authorizationUrl, QUrl tokenUrl)
{
    m_authorizationUrl = std::move(authorizationUrl);
    m_tokenUrl = std::move(tokenUrl);
}

void GoogleSignIn::cancel()
{
    if (m_current)
        m_current->cancel();
}

QCoro::Task<std::optional<QString>> GoogleSignIn::signIn()
{
    cancel();
    // The flow is not our child: it must outlive us until its waiting coroutine has resumed.
    QPointer<GoogleSignInFlow> flow =
        new GoogleSignInFlow({m_clientId, m_clientSecret, m_authorizationUrl, m_tokenUrl, m_openUrl, m_timeout});
    m_current = flow;
    flow->start();
    if (flow->outcome() == GoogleSignInFlow::Outcome::Pending)
        Q_EMIT flowStarted();
    // Checked again: a listener of flowStarted() may already have ended the flow.
    if (flow && flow->outcome() == GoogleSignInFlow::Outcome::Pending)
        co_await qCoro(flow.data(), &GoogleSignInFlow::finished, std::chrono::milliseconds(-1));
    // `this` may be gone by now; only the flow is used from here on.
    if (!flow)
        co_return std::nullopt;
    const GoogleSignInFlow::Outcome outcome = flow->outcome();
    const QString token = flow->accessToken();
    const QString code = flow->errorCode();
    const QString message = flow->errorMessage();
    flow->deleteLater();
    switch (outcome) {
    case GoogleSignInFlow::Outcome::Token:
        co_return token;
    case GoogleSignInFlow::Outcome::Failed:
        throw AuthError(code, message);
    case GoogleSignInFlow::Outcome::Pending:
    case GoogleSignInFlow::Outcome::Cancelled:
        break;
    }
    co_return std::nullopt;
}

} // namespace orbel
