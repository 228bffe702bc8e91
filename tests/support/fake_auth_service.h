#pragma once

#include "backend/auth/auth_service.h"

#include <QHash>
#include <QStringList>

namespace orbel::test {

// Accounts held in memory. Every operation answers on a later turn of the event loop, like a real
// service; a scripted failure makes the next call of that operation throw AuthError.
class FakeAuthService final : public AuthService {
    Q_OBJECT
public:
    struct Account {
        QString uid;
        QString password;
        QString displayName;
    };

    explicit FakeAuthService(bool cloud = false, QObject *parent = nullptr) : AuthService(parent), m_cloud(cloud) {}

    void addAccount(const QString &email, const QString &password, const QString &displayName = {});
    // The Google account that an access token stands for.
    void addGoogleToken(const QString &accessToken, const AuthUser &user);
    // The session a previous run kept: start() reports it as signed in.
    void keepSession(const AuthUser &user) { m_user = user; }
    // The next call of `operation` ("signIn", "create", "google", "signOut", "reset", "delete") throws
    // this code; a failed "delete" still signs out, as the services do.
    void failNext(const QString &operation, const QString &code) { m_failures.insert(operation, code); }

    const QHash<QString, Account> &accounts() const { return m_accounts; }
    const QStringList &resetRequests() const { return m_resetRequests; }
    int startCalls() const { return m_startCalls; }

    bool isCloud() const override { return m_cloud; }
    std::optional<AuthUser> currentUser() const override { return m_user; }
    void start() override;
    QCoro::Task<AuthUser> signInWithEmail(QString email, QString password) override;
    QCoro::Task<AuthUser> createUser(QString email, QString password) override;
    QCoro::Task<AuthUser> signInWithGoogleAccessToken(QString accessToken) override;
    QCoro::Task<void> sendPasswordReset(QString email) override;
    QCoro::Task<void> signOut() override;
    QCoro::Task<void> deleteAccount() override;
    QCoro::Task<QString> idToken(bool forceRefresh) override;

private:
    QCoro::Task<void> nextTurn();
    void throwIfScripted(const QString &operation);
    void setUser(std::optional<AuthUser> user);

    bool m_cloud;
    int m_startCalls = 0;
    int m_nextUid = 1;
    std::optional<AuthUser> m_user;
    QHash<QString, Account> m_accounts;
    QHash<QString, AuthUser> m_googleTokens;
    QHash<QString, QString> m_failures;
    QStringList m_resetRequests;
};

} // namespace orbel::test
