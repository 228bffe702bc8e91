#pragma once

#include "backend/auth/auth_service.h"

#include <memory>

namespace orbel {

class WorkspaceDatabase;

// Accounts of the local workspace, in its database: e-mail and an argon2id password hash
// (libsodium crypto_pwhash_str), with the cloud's error codes for the same failures. The kept
// session is the signed-in uid in the workspace settings; there is no secret to keep.
class LocalAuth : public AuthService {
    Q_OBJECT
public:
    explicit LocalAuth(std::shared_ptr<WorkspaceDatabase> database, QObject *parent = nullptr);
    ~LocalAuth() override;

    bool isCloud() const override { return false; }
    std::optional<AuthUser> currentUser() const override { return m_user; }
    void start() override;

    QCoro::Task<AuthUser> signInWithEmail(QString email, QString password) override;
    QCoro::Task<AuthUser> createUser(QString email, QString password) override;
    QCoro::Task<AuthUser> signInWithGoogleAccessToken(QString accessToken) override;
    QCoro::Task<void> sendPasswordReset(QString email) override;
    QCoro::Task<void> signOut() override;
    QCoro::Task<void> deleteAccount() override;
    QCoro::Task<QString> idToken(bool forceRefresh) override;

    // A new account id: 28 characters of [A-Za-z0-9], as the cloud issues them.
    static QString newUid();

private:
    void createTables();
    void normaliseStoredEmails();
    std::optional<AuthUser> findByUid(const QString &uid);
    void keepSession(const QString &uid);

    std::shared_ptr<WorkspaceDatabase> m_db;
    std::optional<AuthUser> m_user;
    bool m_started = false;
};

} // namespace orbel
