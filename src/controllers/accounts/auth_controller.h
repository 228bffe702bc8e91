#pragma once

#include "backend/auth/auth_service.h"
#include "controllers/one_shot_timer.h"
#include "model/user.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace orbel {

class DocumentStore;
class GoogleConsent;
class Navigator;
class SnackBars;

// The signed-in session: watches the account service, routes between the sign-in screen and the
// home screen on every change of the signed-in user, and carries out the account actions.
//
// The Q_INVOKABLE actions start their work and return at once (screens never wait); the run*
// coroutines are the same actions for callers that want to wait.
class AuthController : public QObject {
    Q_OBJECT
    // Reached through the singleton "AuthController" (its `instance`), which takes the name.
    QML_ANONYMOUS
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY userChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY userChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY userChanged)
    Q_PROPERTY(QString userDisplayName READ userDisplayName NOTIFY userChanged)
    Q_PROPERTY(bool isCloud READ isCloud CONSTANT)
public:
    static constexpr std::chrono::milliseconds kStartDelay{2000};

    AuthController(AuthService &auth, DocumentStore &store, Navigator &navigator, SnackBars &snackBars,
                   QObject *parent = nullptr);
    ~AuthController() override;

    // Google sign-in needs the cloud; without a consent flow it says so instead.
    void setGoogleConsent(GoogleConsent *consent) { m_google = consent; }
    // Asks the system to open the consent address; returns whether it was handed over.
    void setBrowserOpener(std::function<bool(const QUrl &)> open) { m_openBrowser = std::move(open); }
    // The timer the redirect starts, and the delay it waits while no sign-in is under way.
    void setRedirectTimer(OneShotTimer timer) { m_timer = std::move(timer); }
    void setStartDelay(std::chrono::milliseconds delay) { m_startDelay = delay; }

    bool isLoading() const { return m_isLoading; }
    const std::optional<AuthUser> &user() const { return m_user; }
    bool signedIn() const { return m_user.has_value(); }
    QString userId() const { return m_user ? m_user->uid : QString(); }
    QString userEmail() const { return m_user ? m_user->email : QString(); }
    QString userDisplayName() const { return m_user ? m_user->displayName : QString(); }
    bool isCloud() const;

    // Once, after the first frame: starts watching the account service. Its first reported state
    // runs the redirect even when it equals the state read here.
    void onReady();
    // The redirect rule for a new signed-in user (or none).
    void loginRedirect(std::optional<AuthUser> user);

    Q_INVOKABLE void login(const QString &email, const QString &password);
    Q_INVOKABLE void registerUser(const QString &email, const QString &name, const QString &password);
    Q_INVOKABLE void googleLogin();
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void resetPassword(const QString &email);

    QCoro::Task<> runLogin(QString email, QString password);
    QCoro::Task<> runRegisterUser(QString email, QString name, QString password);
    QCoro::Task<> runGoogleLogin();
    QCoro::Task<> runSignOut();
    QCoro::Task<> runResetPassword(QString email);

Q_SIGNALS:
    void isLoadingChanged();
    void userChanged();

private:
    void setLoading(bool loading);
    void onAuthStateChanged();
    void applyState(std::optional<AuthUser> next);
    // While a sign-in or sign-up stores or checks the user's document, changes of the signed-in
    // user wait: the home screen opens only once the profile it reads exists, and a sign-up that
    // is undone never leaves the sign-in screen. The last state is applied on the final release.
    void holdRedirect();
    void releaseRedirect();
    // Writes the user document from what the account knows if the store has none; false when
    // that write failed.
    QCoro::Task<bool> completeUserDocument(AuthUser account);
    QCoro::Task<> completeProfileThenRedirect(AuthUser account);
    // completeUserDocument, and a sign-out when it failed; whether the session is complete.
    QCoro::Task<bool> keepOnlyACompleteSession(AuthUser account);
    // Stores the user document whole; false when the store refused it.
    QCoro::Task<bool> writeUserRecord(User record);
    // The account an account-service call gave, or nothing when it failed.
    static QCoro::Task<std::optional<AuthUser>> accountOrNothing(QCoro::Task<AuthUser> call);
    // The sign-in's snack bar, then the held redirect goes on.
    void finishSignIn(bool succeeded, const QString &success, const QString &failure);
    QCoro::Task<> endSessionQuietly();
    void _lauchAuthInBrowser(const QUrl &address);

    AuthService &m_auth;
    DocumentStore &m_store;
    Navigator &m_navigator;
    SnackBars &m_snackBars;
    GoogleConsent *m_google = nullptr;
    std::function<bool(const QUrl &)> m_openBrowser;
    OneShotTimer m_timer;
    std::chrono::milliseconds m_startDelay = kStartDelay;

    bool m_isLoading = false;
    bool m_ready = false;
    bool m_firstStateSeen = false;
    int m_redirectHolds = 0;
    bool m_stateWaiting = false;
    std::optional<AuthUser> m_user;
};

} // namespace orbel
