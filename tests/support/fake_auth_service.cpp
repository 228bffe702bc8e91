#include "support/fake_auth_service.h"

#include <QCoroTimer>

namespace orbel::test {

void FakeAuthService::addAccount(const QString &email, const QString &password, const QString &displayName)
{
    m_accounts.insert(email, {QStringLiteral("uid-%1").arg(m_nextUid++), password, displayName});
}

void FakeAuthService::addGoogleToken(const QString &accessToken, const AuthUser &user)
{
    m_googleTokens.insert(accessToken, user);
}

void FakeAuthService::start()
{
    ++m_startCalls;
    QMetaObject::invokeMethod(this, &AuthService::stateChanged, Qt::QueuedConnection);
}

QCoro::Task<void> FakeAuthService::nextTurn()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

void FakeAuthService::throwIfScripted(const QString &operation)
{
    if (m_failures.contains(operation)) {
        const QString code = m_failures.take(operation);
        throw AuthError(code, QStringLiteral("scripted failure: ") + code);
    }
}

void FakeAuthService::setUser(std::optional<AuthUser> user)
{
    m_user = std::move(user);
    Q_EMIT stateChanged();
}

QCoro::Task<AuthUser> FakeAuthService::signInWithEmail(QString email, QString password)
{
    co_await nextTurn();
    throwIfScripted(QStringLiteral("signIn"));
    const auto it = m_accounts.constFind(email);
    if (it == m_accounts.constEnd() || it->password != password || password.isEmpty())
        throw AuthError(QStringLiteral("INVALID_LOGIN_CREDENTIALS"), QStringLiteral("wrong e-mail or password"));
    AuthUser user{it->uid, email, it->displayName};
    setUser(user);
    co_return user;
}

QCoro::Task<AuthUser> FakeAuthService::createUser(QString email, QString password)
{
    co_await nextTurn();
    throwIfScripted(QStringLiteral("create"));
    if (password.isEmpty())
        throw AuthError(QStringLiteral("MISSING_PASSWORD"), QStringLiteral("no password"));
    if (m_accounts.contains(email))
        throw AuthError(QStringLiteral("EMAIL_EXISTS"), QStringLiteral("the e-mail is taken"));
    addAccount(email, password);
    AuthUser user{m_accounts.value(email).uid, email, {}};
    setUser(user);
    co_return user;
}

QCoro::Task<AuthUser> FakeAuthService::signInWithGoogleAccessToken(QString accessToken)
{
    co_await nextTurn();
    throwIfScripted(QStringLiteral("google"));
    if (!m_googleTokens.contains(accessToken))
        throw AuthError(QStringLiteral("INVALID_IDP_RESPONSE"), QStringLiteral("unknown token"));
    const AuthUser user = m_googleTokens.value(accessToken);
    setUser(user);
    co_return user;
}

QCoro::Task<void> FakeAuthService::sendPasswordReset(QString email)
{
    co_await nextTurn();
    throwIfScripted(QStringLiteral("reset"));
    if (!m_accounts.contains(email))
        throw AuthError(QStringLiteral("EMAIL_NOT_FOUND"), QStringLiteral("no such account"));
    m_resetRequests.append(email);
}

QCoro::Task<void> FakeAuthService::signOut()
{
    co_await nextTurn();
    throwIfScripted(QStringLiteral("signOut"));
    setUser(std::nullopt);
}

QCoro::Task<void> FakeAuthService::deleteAccount()
{
    co_await nextTurn();
    const std::optional<AuthUser> user = m_user;
    if (!user)
        throw AuthError(QStringLiteral("NOT_SIGNED_IN"), QStringLiteral("nobody is signed in"));
    setUser(std::nullopt);
    throwIfScripted(QStringLiteral("delete"));
    m_accounts.remove(user->email);
}

QCoro::Task<QString> FakeAuthService::idToken(bool)
{
    co_return QString();
}

} // namespace orbel::test
