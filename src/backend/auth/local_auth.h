#pragma once

#include "backend/auth/auth_service.h"

#include <memory>

namespace orbel {

class WorkspaceDatabase;

// The shortest password an account takes, in UTF-16 units as the cloud counts them.
constexpr qsizetype kMinPasswordLength = 6;

// Accounts of the local workspace, in its database: e-mail and an argon2id password hash
// (libsodium crypto_pwhash_str), with the cloud's error codes for the same failures. The kept
// session is the signed-in uid in the workspace settings; there is no secret to keep.
//
// The SQLite work runs on a worker thread with a connection of its own, and the hashing on
// another, so that neither another process's write lock nor argon2id ever stalls the window.
class LocalAuth : public AuthService {
    Q_OBJECT
public:
    // Opens a connection of its own to the workspace that `workspace` has opened; throws StoreError.
    explicit LocalAuth(const WorkspaceDatabase &workspace, QObject *parent = nullptr);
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
    class Accounts;

    QCoro::Task<void> restoreSession();

    // Shared with the operations under way, so that work already started ends as it would have
    // when the service is released meanwhile.
    std::shared_ptr<Accounts> m_accounts;
    std::optional<AuthUser> m_user;
    bool m_started = false;
};

} // namespace orbel
