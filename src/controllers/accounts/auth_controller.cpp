#include "controllers/accounts/auth_controller.h"

#include "backend/auth/google_consent.h"
#include "backend/store/document_store.h"
#include "controllers/lifetime_guard.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "model/user.h"

namespace orbel {

namespace {

const QString kSignInScreen = QStringLiteral("AuthScreen");
const QString kHomeScreen = QStringLiteral("RecentProjects");

} // namespace

AuthController::AuthController(AuthService &auth, DocumentStore &store, Navigator &navigator, SnackBars &snackBars,
                               QObject *parent)
    : QObject(parent), m_auth(auth), m_store(store), m_navigator(navigator), m_snackBars(snackBars),
      m_timer(eventLoopTimer(this))
{
}

AuthController::~AuthController() = default;

bool AuthController::isCloud() const
{
    return m_auth.isCloud();
}

void AuthController::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
}

void AuthController::onReady()
{
    if (m_ready)
        return;
    m_ready = true;
    m_user = m_auth.currentUser();
    connect(&m_auth, &AuthService::stateChanged, this, &AuthController::onAuthStateChanged);
    m_auth.start();
}

void AuthController::onAuthStateChanged()
{
    auto next = m_auth.currentUser();
    if (m_firstStateSeen && next == m_user)
        return;
    m_firstStateSeen = true;
    m_user = next;
    Q_EMIT userChanged();
    loginRedirect(std::move(next));
}

void AuthController::loginRedirect(std::optional<AuthUser> user)
{
    const auto delay = m_isLoading ? std::chrono::milliseconds(0) : m_startDelay;
    // One timer per change, each with the user of its own change: two changes inside the delay
    // navigate twice, in order.
    m_timer(delay, [this, user = std::move(user)] {
        if (!user) {
            setLoading(false);
            m_navigator.replaceAll(kSignInScreen);
        } else {
            setLoading(true);
            m_navigator.push(kHomeScreen);
        }
    });
}

void AuthController::login(const QString &email, const QString &password)
{
    runLogin(email, password);
}

void AuthController::registerUser(const QString &email, const QString &name, const QString &password)
{
    runRegisterUser(email, name, password);
}

void AuthController::googleLogin()
{
    runGoogleLogin();
}

void AuthController::signOut()
{
    runSignOut();
}

void AuthController::resetPassword(const QString &email)
{
    runResetPassword(email);
}

QCoro::Task<> AuthController::runLogin(QString email, QString password)
{
    const LifetimeGuard alive(this);
    setLoading(true);
    try {
        const AuthUser signedIn = co_await m_auth.signInWithEmail(email, password);
        if (!alive)
            co_return;
        m_snackBars.getSuccessSnackBar(QStringLiteral("Successfully logged in as ") + signedIn.email);
    } catch (const AuthError &) {
        if (!alive)
            co_return;
        m_snackBars.getErrorSnackBar(QStringLiteral("Login Failed"));
    }
}

QCoro::Task<> AuthController::runRegisterUser(QString email, QString name, QString password)
{
    const LifetimeGuard alive(this);
    setLoading(true);
    try {
        const AuthUser created = co_await m_auth.createUser(email, password);
        if (!alive)
            co_return;
        User record;
        record.name = name;
        record.email = created.email.isEmpty() ? email : created.email;
        record.uid = created.uid;
        co_await m_store.set(paths::user(created.uid), record.toJson());
        if (!alive)
            co_return;
        m_snackBars.getSuccessSnackBar(QStringLiteral("Successfully logged in"));
    } catch (const AuthError &) {
        if (!alive)
            co_return;
        m_snackBars.getErrorSnackBar(QStringLiteral("Account Creation Failed"));
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        // The account exists but has no profile yet; say so rather than pretend it worked.
        m_snackBars.getErrorSnackBar(QStringLiteral("Account Creation Failed"));
    }
}

void AuthController::_lauchAuthInBrowser(const QUrl &address)
{
    if (!address.isValid() || !m_openBrowser || !m_openBrowser(address))
        throw AuthError(QStringLiteral("BROWSER_UNAVAILABLE"), QStringLiteral("Could not lauch ") + address.toString());
}

QCoro::Task<> AuthController::runGoogleLogin()
{
    const LifetimeGuard alive(this);
    setLoading(true);
    if (!m_google || !m_auth.isCloud()) {
        m_snackBars.getErrorSnackBar(QStringLiteral("Google sign-in needs a cloud workspace"));
        co_return;
    }
    bool browserOpened = false;
    std::optional<QString> accessToken;
    try {
        accessToken = co_await m_google->accessToken([this, &alive, &browserOpened](const QUrl &address) {
            if (!alive)
                throw AuthError(QStringLiteral("CANCELLED"), QStringLiteral("The sign-in was left"));
            _lauchAuthInBrowser(address);
            browserOpened = true;
        });
    } catch (const AuthError &) {
        if (!alive)
            co_return;
        // A flow that never got the consent page up has nothing to tell the user.
        if (browserOpened)
            m_snackBars.getErrorSnackBar(QStringLiteral("Login Failed"));
        co_return;
    }
    if (!alive || !accessToken)
        co_return; // gone, or the user did not consent
    try {
        const AuthUser signedIn = co_await m_auth.signInWithGoogleAccessToken(*accessToken);
        if (!alive)
            co_return;
        User record;
        record.name = signedIn.displayName;
        record.email = signedIn.email;
        record.uid = signedIn.uid;
        // Replaces the whole stored profile, as every Google sign-in does.
        co_await m_store.set(paths::user(signedIn.uid), record.toJson());
        if (!alive)
            co_return;
        m_snackBars.getSuccessSnackBar(QStringLiteral("Successfully logged in"));
    } catch (const AuthError &) {
        if (!alive)
            co_return;
        m_snackBars.getErrorSnackBar(QStringLiteral("Login Failed"));
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        m_snackBars.getErrorSnackBar(QStringLiteral("Login Failed"));
    }
}

QCoro::Task<> AuthController::runSignOut()
{
    const LifetimeGuard alive(this);
    try {
        co_await m_auth.signOut();
    } catch (const AuthError &) {
        if (!alive)
            co_return;
        m_snackBars.getErrorSnackBar(QStringLiteral("Something went wrong, Please try again"));
    }
}

QCoro::Task<> AuthController::runResetPassword(QString email)
{
    if (!m_auth.isCloud()) {
        m_snackBars.getErrorSnackBar(QStringLiteral("Password reset needs a cloud workspace"));
        co_return;
    }
    const LifetimeGuard alive(this);
    try {
        co_await m_auth.sendPasswordReset(email);
        if (!alive)
            co_return;
        m_snackBars.getSuccessSnackBar(QStringLiteral("Password reset e-mail sent to ") + email);
    } catch (const AuthError &) {
        if (!alive)
            co_return;
        m_snackBars.getErrorSnackBar(QStringLiteral("Password Reset Failed"));
    }
}

} // namespace orbel
