#include "backend/auth/firebase_auth.h"

#include "backend/auth/auth_messages.h"
#include "backend/auth/identity_request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace orbel {

namespace {

// A token this close to its expiry is renewed before use, so it cannot lapse in flight.
constexpr qint64 kExpiryMarginSecs = 60;

const QByteArray kJson = QByteArrayLiteral("application/json");
const QByteArray kForm = QByteArrayLiteral("application/x-www-form-urlencoded");

// Codes after which a kept refresh token will never work again.
bool endsSession(const QString &code)
{
    static const QStringList codes = {
        QStringLiteral("TOKEN_EXPIRED"),           QStringLiteral("INVALID_REFRESH_TOKEN"),
        QStringLiteral("USER_DISABLED"),           QStringLiteral("USER_NOT_FOUND"),
        QStringLiteral("INVALID_GRANT_TYPE"),      QStringLiteral("MISSING_REFRESH_TOKEN"),
        QStringLiteral("PROJECT_NUMBER_MISMATCH"), QStringLiteral("INVALID_ID_TOKEN"),
    };
    return codes.contains(code);
}

AuthUser userFrom(const QJsonObject &object)
{
    return AuthUser{object.value(QLatin1String("localId")).toString(), object.value(QLatin1String("email")).toString(),
                    object.value(QLatin1String("displayName")).toString()};
}

} // namespace

FirebaseAuth::FirebaseAuth(const CloudConfig &config, std::unique_ptr<SessionKeychain> keychain, QObject *parent)
    : AuthService(parent), m_apiKey(config.apiKey), m_projectId(config.projectId), m_keychain(std::move(keychain))
{
    const QString emulator = qEnvironmentVariable("FIREBASE_AUTH_EMULATOR_HOST").trimmed();
    if (emulator.isEmpty()) {
        m_identityBase = QUrl(QStringLiteral("https://identitytoolkit.googleapis.com/v1/"));
        m_tokenUrl = QUrl(QStringLiteral("https://securetoken.googleapis.com/v1/token"));
    } else {
        m_identityBase = QUrl(QStringLiteral("http://%1/identitytoolkit.googleapis.com/v1/").arg(emulator));
        m_tokenUrl = QUrl(QStringLiteral("http://%1/securetoken.googleapis.com/v1/token").arg(emulator));
    }
}

FirebaseAuth::~FirebaseAuth() = default;

QString FirebaseAuth::keychainEntry() const
{
    return QStringLiteral("firebase-session/%1").arg(m_projectId);
}

void FirebaseAuth::start()
{
    if (m_started)
        return;
    m_started = true;
    // Runs on by itself; restoreSession() never throws.
    restoreSession();
}

QCoro::Task<void> FirebaseAuth::restoreSession()
{
    QString kept;
    if (m_keychain)
        kept = co_await m_keychain->read(keychainEntry());
    if (!kept.isEmpty()) {
        m_refreshToken = kept;
        bool dead = false;
        try {
            co_await refreshIdToken();
            m_user = co_await lookUpUser();
        } catch (const AuthError &error) {
            // Starts signed out. Only a session the service refused is dropped from the keychain:
            // after a network failure the next run tries it again.
            forgetSession();
            dead = endsSession(error.code());
        }
        if (dead && m_keychain)
            co_await m_keychain->remove(keychainEntry());
    }
    Q_EMIT stateChanged();
}

QCoro::Task<QJsonObject> FirebaseAuth::callIdentity(QString method, QJsonObject body)
{
    // Not QUrl::resolved(): "accounts:signUp" on its own would read as a URL of scheme "accounts".
    QUrl url(m_identityBase.toString() + QStringLiteral("accounts:") + method);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"), m_apiKey);
    url.setQuery(query);
    co_return co_await postForJson(&m_network, url, kJson, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

void FirebaseAuth::setTokens(const QString &idToken, const QString &refreshToken, const QJsonValue &expiresIn)
{
    m_idToken = idToken;
    if (!refreshToken.isEmpty())
        m_refreshToken = refreshToken;
    // expiresIn / expires_in come as decimal strings; a missing or odd value means "renew soon".
    const qint64 seconds = expiresIn.isString() ? expiresIn.toString().toLongLong() : expiresIn.toInteger();
    m_idTokenExpiry = QDateTime::currentDateTimeUtc().addSecs(qMax<qint64>(0, seconds - kExpiryMarginSecs));
}

void FirebaseAuth::forgetSession()
{
    m_user.reset();
    m_idToken.clear();
    m_refreshToken.clear();
    m_idTokenExpiry = QDateTime();
}

QCoro::Task<AuthUser> FirebaseAuth::adoptSignIn(QJsonObject answer)
{
    const QString idToken = answer.value(QLatin1String("idToken")).toString();
    const QString refreshToken = answer.value(QLatin1String("refreshToken")).toString();
    AuthUser user = userFrom(answer);
    if (idToken.isEmpty() || refreshToken.isEmpty() || user.uid.isEmpty())
        throw AuthError(QStringLiteral("BAD_RESPONSE"),
                        QStringLiteral("The account service sent an incomplete answer."));
    setTokens(idToken, refreshToken, answer.value(QLatin1String("expiresIn")));
    m_user = user;
    if (m_keychain)
        co_await m_keychain->write(keychainEntry(), m_refreshToken); // not kept when no keychain answers
    Q_EMIT stateChanged();
    co_return user;
}

// Both e-mail calls send the same body and sign the answer's account in.
QCoro::Task<AuthUser> FirebaseAuth::passwordCall(QString method, QString email, QString password)
{
    QJsonObject body{{QStringLiteral("email"), email},
                     {QStringLiteral("password"), password},
                     {QStringLiteral("returnSecureToken"), true}};
    QJsonObject answer = co_await callIdentity(method, body);
    co_return co_await adoptSignIn(answer);
}

QCoro::Task<AuthUser> FirebaseAuth::signInWithEmail(QString email, QString password)
{
    return passwordCall(QStringLiteral("signInWithPassword"), std::move(email), std::move(password));
}

QCoro::Task<AuthUser> FirebaseAuth::createUser(QString email, QString password)
{
    return passwordCall(QStringLiteral("signUp"), std::move(email), std::move(password));
}

QCoro::Task<AuthUser> FirebaseAuth::signInWithIdp(QString postBody)
{
    QJsonObject body{{QStringLiteral("postBody"), postBody},
                     {QStringLiteral("requestUri"), QStringLiteral("http://localhost")},
                     {QStringLiteral("returnIdpCredential"), true},
                     {QStringLiteral("returnSecureToken"), true}};
    const QString method = QStringLiteral("signInWithIdp");
    const QJsonObject answer = co_await callIdentity(method, body);
    // A refusal can also come as a success with an errorMessage and no tokens.
    const QString refusal = answer.value(QLatin1String("errorMessage")).toString();
    if (!refusal.isEmpty() && answer.value(QLatin1String("idToken")).toString().isEmpty())
        throw AuthError(refusal, authErrorMessage(refusal));
    co_return co_await adoptSignIn(answer);
}

QCoro::Task<AuthUser> FirebaseAuth::signInWithGoogleAccessToken(QString accessToken)
{
    const QString postBody = QStringLiteral("access_token=") + QString::fromLatin1(QUrl::toPercentEncoding(accessToken))
                             + QStringLiteral("&providerId=google.com");
    co_return co_await signInWithIdp(postBody);
}

QCoro::Task<AuthUser> FirebaseAuth::signInWithGoogleIdToken(QString idToken)
{
    const QString postBody = QStringLiteral("id_token=") + QString::fromLatin1(QUrl::toPercentEncoding(idToken))
                             + QStringLiteral("&providerId=google.com");
    co_return co_await signInWithIdp(postBody);
}

QCoro::Task<void> FirebaseAuth::sendPasswordReset(QString email)
{
    QJsonObject body{{QStringLiteral("requestType"), QStringLiteral("PASSWORD_RESET")},
                     {QStringLiteral("email"), email}};
    const QString method = QStringLiteral("sendOobCode");
    co_await callIdentity(method, body);
}

QCoro::Task<void> FirebaseAuth::signOut()
{
    const bool wasSignedIn = m_user.has_value();
    forgetSession();
    if (m_keychain)
        co_await m_keychain->remove(keychainEntry());
    if (wasSignedIn)
        Q_EMIT stateChanged();
}

QCoro::Task<void> FirebaseAuth::deleteAccount()
{
    if (!m_user)
        throw AuthError(QStringLiteral("NOT_SIGNED_IN"), authErrorMessage(QStringLiteral("NOT_SIGNED_IN")));
    // The token of the sign-in that made the account; the session ends either way, so it is not
    // worth a refresh first.
    const QJsonObject body{{QStringLiteral("idToken"), m_idToken}};
    const QString method = QStringLiteral("delete");
    std::optional<AuthError> failure;
    try {
        co_await callIdentity(method, body);
    } catch (const AuthError &error) {
        failure = error;
    }
    co_await signOut();
    if (failure)
        throw *failure;
}

QCoro::Task<void> FirebaseAuth::refreshIdToken()
{
    if (m_refreshToken.isEmpty())
        throw AuthError(QStringLiteral("NOT_SIGNED_IN"), authErrorMessage(QStringLiteral("NOT_SIGNED_IN")));
    QUrl url = m_tokenUrl;
    QUrlQuery key;
    key.addQueryItem(QStringLiteral("key"), m_apiKey);
    url.setQuery(key);
    const QByteArray form = "grant_type=refresh_token&refresh_token=" + QUrl::toPercentEncoding(m_refreshToken);
    const QJsonObject answer = co_await postForJson(&m_network, url, kForm, form);
    const QString idToken = answer.value(QLatin1String("id_token")).toString();
    if (idToken.isEmpty())
        throw AuthError(QStringLiteral("BAD_RESPONSE"),
                        QStringLiteral("The account service sent an incomplete answer."));
    setTokens(idToken, answer.value(QLatin1String("refresh_token")).toString(),
              answer.value(QLatin1String("expires_in")));
}

QCoro::Task<AuthUser> FirebaseAuth::lookUpUser()
{
    const QJsonObject body{{QStringLiteral("idToken"), m_idToken}};
    const QString method = QStringLiteral("lookup");
    const QJsonObject answer = co_await callIdentity(method, body);
    const QJsonArray users = answer.value(QLatin1String("users")).toArray();
    const AuthUser user = users.isEmpty() ? AuthUser{} : userFrom(users.first().toObject());
    if (user.uid.isEmpty())
        throw AuthError(QStringLiteral("USER_NOT_FOUND"), authErrorMessage(QStringLiteral("USER_NOT_FOUND")));
    co_return user;
}

QCoro::Task<QString> FirebaseAuth::idToken(bool forceRefresh)
{
    if (!m_user)
        throw AuthError(QStringLiteral("NOT_SIGNED_IN"), authErrorMessage(QStringLiteral("NOT_SIGNED_IN")));
    if (forceRefresh || m_idToken.isEmpty() || QDateTime::currentDateTimeUtc() >= m_idTokenExpiry) {
        std::optional<AuthError> failure;
        try {
            co_await refreshIdToken();
        } catch (const AuthError &error) {
            failure = error;
        }
        if (failure) {
            if (endsSession(failure->code())) {
                // The account was disabled or deleted, or the session revoked: that is a sign-out.
                forgetSession();
                if (m_keychain)
                    co_await m_keychain->remove(keychainEntry());
                Q_EMIT stateChanged();
            }
            throw *failure;
        }
    }
    // A copy: QCoro moves a co_returned lvalue into the task's result, which would empty the member.
    co_return QString(m_idToken);
}

} // namespace orbel
