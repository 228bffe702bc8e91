#include "backend/auth/google_sign_in_flow.h"

#include "backend/auth/identity_request.h"
#include "backend/auth/loopback_reply_handler.h"

#include <QNetworkAccessManager>
#include <QOAuth2AuthorizationCodeFlow>

namespace orbel {

namespace {

void setParameter(QMultiMap<QString, QVariant> *parameters, const QString &key, const QVariant &value)
{
    parameters->remove(key);
    parameters->insert(key, value);
}

} // namespace

GoogleSignInFlow::GoogleSignInFlow(Settings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_pkce(Pkce::generate()),
      m_network(new QNetworkAccessManager(this)), m_handler(new LoopbackReplyHandler(this)),
      m_oauth(new QOAuth2AuthorizationCodeFlow(m_network, this))
{
    m_network->setTransferTimeout(kAuthRequestTimeoutMs);
    // The code exchange carries the client secret and the PKCE verifier: never to another address.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_oauth->setAuthorizationUrl(m_settings.authorizationUrl);
    m_oauth->setAccessTokenUrl(m_settings.tokenUrl);
    m_oauth->setClientIdentifier(m_settings.clientId);
    m_oauth->setClientIdentifierSharedKey(m_settings.clientSecret);
    m_oauth->setScope(QStringLiteral("email profile"));
    m_oauth->setState(QString::fromLatin1(randomUrlSafeToken(24)));
    m_oauth->setReplyHandler(m_handler);

    // QtNetworkAuth 6.4 has no PKCE of its own: the challenge and the verifier go in here.
    m_oauth->setModifyParametersFunction([this](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant> *parameters) {
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            setParameter(parameters, QStringLiteral("code_challenge"), m_pkce.challenge);
            setParameter(parameters, QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            // The state that actually goes out is the one the redirect must bring back.
            m_handler->setExpectedState(parameters->value(QStringLiteral("state")).toString());
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            setParameter(parameters, QStringLiteral("code_verifier"), m_pkce.verifier);
        }
    });

    connect(m_oauth, &QAbstractOAuth::authorizeWithBrowser, this, [this](const QUrl &url) {
        if (!m_settings.openUrl || !m_settings.openUrl(url))
            finish(Outcome::Failed, {}, QStringLiteral("BROWSER_UNAVAILABLE"),
                   QStringLiteral("No browser could be opened for the Google sign-in."));
    });
    connect(m_handler, &QAbstractOAuthReplyHandler::tokensReceived, this, [this](const QVariantMap &tokens) {
        const QString token = tokens.value(QStringLiteral("access_token")).toString();
        if (token.isEmpty())
            finish(Outcome::Failed, {}, QStringLiteral("INVALID_IDP_RESPONSE"),
                   QStringLiteral("Google sent no access token."));
        else
            finish(Outcome::Token, token);
    });
    connect(m_handler, &LoopbackReplyHandler::tokenRequestFailed, this,
            [this](const QString &code, const QString &message) { finish(Outcome::Failed, {}, code, message); });
    connect(m_handler, &LoopbackReplyHandler::consentDeclined, this, [this] { finish(Outcome::Cancelled); });

    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finish(Outcome::Cancelled); });
}

GoogleSignInFlow::~GoogleSignInFlow() = default;

void GoogleSignInFlow::start()
{
    if (!m_handler->isListening()) {
        finish(Outcome::Failed, {}, QStringLiteral("LISTEN_FAILED"),
               QStringLiteral("The Google sign-in cannot wait for the browser: no local port is free."));
        return;
    }
    m_timeout.start(m_settings.timeout);
    m_oauth->grant();
}

void GoogleSignInFlow::cancel()
{
    finish(Outcome::Cancelled);
}

void GoogleSignInFlow::finish(Outcome outcome, const QString &token, const QString &code, const QString &message)
{
    if (m_outcome != Outcome::Pending)
        return;
    m_outcome = outcome;
    m_accessToken = token;
    m_errorCode = code;
    m_errorMessage = message;
    m_timeout.stop();
    m_handler->close();
    Q_EMIT finished();
}

} // namespace orbel
