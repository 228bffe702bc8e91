#pragma once

#include "backend/auth/auth_service.h"
#include "backend/auth/session_keychain.h"
#include "backend/cloud/cloud_config.h"

#include <QDateTime>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QUrl>

#include <memory>

namespace orbel {

// Firebase Authentication over the Identity Toolkit REST API (v1), with identity tokens renewed
// through the Secure Token API. The refresh token of the signed-in user is kept in the keychain,
// one entry per cloud project, so that the next run starts signed in. FIREBASE_AUTH_EMULATOR_HOST
// sends every request to the Authentication emulator instead.
class FirebaseAuth : public AuthService {
    Q_OBJECT
public:
    FirebaseAuth(const CloudConfig &config, std::unique_ptr<SessionKeychain> keychain, QObject *parent = nullptr);
    ~FirebaseAuth() override;

    bool isCloud() const override { return true; }
    std::optional<AuthUser> currentUser() const override { return m_user; }
    void start() override;

    QCoro::Task<AuthUser> signInWithEmail(QString email, QString password) override;
    QCoro::Task<AuthUser> createUser(QString email, QString password) override;
    QCoro::Task<AuthUser> signInWithGoogleAccessToken(QString accessToken) override;
    // Signs in with a Google OpenID Connect ID token (where one is at hand instead of an access token).
    QCoro::Task<AuthUser> signInWithGoogleIdToken(QString idToken);
    QCoro::Task<void> sendPasswordReset(QString email) override;
    QCoro::Task<void> signOut() override;
    QCoro::Task<void> deleteAccount() override;
    QCoro::Task<QString> idToken(bool forceRefresh) override;

    // The address the Identity Toolkit calls go to (the emulator's when one is configured).
    QUrl identityToolkitBase() const { return m_identityBase; }

private:
    QCoro::Task<void> restoreSession();
    QCoro::Task<QJsonObject> callIdentity(QString method, QJsonObject body);
    QCoro::Task<AuthUser> signInWithIdp(QString postBody);
    QCoro::Task<void> refreshIdToken();
    QCoro::Task<AuthUser> lookUpUser();
    // Takes over the tokens and the user of a sign-in answer, keeps the session, reports the change.
    QCoro::Task<AuthUser> adoptSignIn(QJsonObject answer);
    QCoro::Task<AuthUser> passwordCall(QString method, QString email, QString password);
    void setTokens(const QString &idToken, const QString &refreshToken, const QJsonValue &expiresIn);
    void forgetSession();
    QString keychainEntry() const;

    QString m_apiKey;
    QString m_projectId;
    QUrl m_identityBase; // ends with "/v1/"
    QUrl m_tokenUrl;
    std::unique_ptr<SessionKeychain> m_keychain;
    QNetworkAccessManager m_network;

    std::optional<AuthUser> m_user;
    QString m_idToken;
    QString m_refreshToken;
    QDateTime m_idTokenExpiry;
    bool m_started = false;
};

} // namespace orbel
