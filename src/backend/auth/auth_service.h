#pragma once

#include "backend/auth/auth_error.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace orbel {

struct AuthUser {
    QString uid;
    QString email;
    QString displayName;

    friend bool operator==(const AuthUser &, const AuthUser &) = default;
};

// The account service. After start() it reports its first state once through stateChanged()
// (signed in from a kept session, or not), then once per sign-in and sign-out.
class AuthService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AuthService() override = default;

    virtual bool isCloud() const = 0;
    virtual std::optional<AuthUser> currentUser() const = 0;

    // Restores a kept session if there is one, then emits stateChanged() once.
    virtual void start() = 0;

    virtual QCoro::Task<AuthUser> signInWithEmail(QString email, QString password) = 0;
    virtual QCoro::Task<AuthUser> createUser(QString email, QString password) = 0;
    // Signs in with a Google OAuth access token (desktop sign-in). Local accounts refuse with
    // AuthError "NOT_SUPPORTED".
    virtual QCoro::Task<AuthUser> signInWithGoogleAccessToken(QString accessToken) = 0;
    virtual QCoro::Task<void> sendPasswordReset(QString email) = 0;
    virtual QCoro::Task<void> signOut() = 0;
    // Removes the signed-in account and signs out: undoes a sign-up whose profile could not be
    // stored. The local session ends even when the removal fails (the failure is then thrown).
    virtual QCoro::Task<void> deleteAccount() = 0;

    // The signed-in user's identity token for the cloud services; "" for local accounts.
    virtual QCoro::Task<QString> idToken(bool forceRefresh) = 0;

Q_SIGNALS:
    void stateChanged();
};

} // namespace orbel
