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

// Refusals that would tell whether an address has an account.
bool revealsAccount(const QString &code)
{
    return code == QLatin1String("EMAIL_NOT_FOUND") || code == QLatin1String("USER_NOT_FOUND")
           || code == QLatin1String("USER_DISABLED");
}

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
    if (m_redirectHolds > 0) {
        m_stateWaiting = true;
        return;
    }
    const auto next = m_auth.currentUser();
    if (next && !(m_firstStateSeen && next == m_user)) {
        // A sign-in made elsewhere, a kept session above all: the account may come from a sign-up
        // that stopped before its profile was stored.
        completeProfileThenRedirect(*next);
        return;
    }
    applyState(next);
}

void AuthController::applyState(std::optional<AuthUser> next)
{
    if (m_firstStateSeen && next == m_user)
        return;
    m_firstStateSeen = true;
    m_user = next;
    Q_EMIT userChanged();
    loginRedirect(std::move(next));
}

void AuthController::holdRedirect()
{
    ++m_redirectHolds;
}

void AuthController::releaseRedirect()
{
    if (--m_redirectHolds > 0 || !m_stateWaiting)
        return;
    m_stateWaiting = false;
    applyState(m_auth.currentUser());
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

QCoro::Task<bool> AuthController::completeUserDocument(AuthUser account)
{
    const LifetimeGuard alive(this);
    bool missing = false;
    try {
        co_await m_store.get(paths::user(account.uid));
    } catch (const StoreError &error) {
        // Only a document known to be absent is written; a store that cannot answer now leaves
        // the profile to the reads that follow.
        missing = error.code() == StoreError::Code::NotFound;
    }
    if (!alive || !missing)
        co_return true;
    // What the account knows; the name typed at sign-up went with the sign-up that stopped.
    User record;
    record.name = account.displayName.isEmpty() ? account.email.section(QLatin1Char('@'), 0, 0) : account.displayName;
    record.email = account.email;
    record.uid = account.uid;
    co_return co_await writeUserRecord(std::move(record));
}

QCoro::Task<bool> AuthController::writeUserRecord(User record)
{
    try {
        co_await m_store.set(paths::user(record.uid), record.toJson());
    } catch (const StoreError &) {
        co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<AuthUser>> AuthController::accountOrNothing(QCoro::Task<AuthUser> call)
{
    try {
        co_return co_await std::move(call);
    } catch (const AuthError &) {
        // The screens tell a failed sign-in by its snack bar alone, whatever the reason.
    }
    co_return std::nullopt;
}

void AuthController::finishSignIn(bool succeeded, const QString &success, const QString &failure)
{
    if (succeeded)
        m_snackBars.getSuccessSnackBar(success);
    else
        m_snackBars.getErrorSnackBar(failure);
    releaseRedirect();
}

QCoro::Task<> AuthController::endSessionQuietly()
{
    try {
        co_await m_auth.signOut();
    } catch (const AuthError &) {
        // Still signed in: the next sign-in checks the profile again.
    }
}

QCoro::Task<> AuthController::completeProfileThenRedirect(AuthUser account)
{
    const LifetimeGuard alive(this);
    holdRedirect();
    m_stateWaiting = true;
    co_await keepOnlyACompleteSession(std::move(account));
    if (!alive)
        co_return;
    releaseRedirect();
}

QCoro::Task<bool> AuthController::keepOnlyACompleteSession(AuthUser account)
{
    const LifetimeGuard alive(this);
    const bool complete = co_await completeUserDocument(std::move(account));
    if (!alive)
        co_return false;
    if (!complete)
        co_await endSessionQuietly();
    co_return complete;
}

QCoro::Task<> AuthController::runLogin(QString email, QString password)
{
    const LifetimeGuard alive(this);
    setLoading(true);
    holdRedirect();
    const std::optional<AuthUser> signedIn = co_await accountOrNothing(m_auth.signInWithEmail(email, password));
    if (!alive)
        co_return;
    bool complete = false;
    if (signedIn) {
        complete = co_await keepOnlyACompleteSession(*signedIn);
        if (!alive)
            co_return;
    }
    finishSignIn(complete, complete ? QStringLiteral("Successfully logged in as ") + signedIn->email : QString(),
                 QStringLiteral("Login Failed"));
}

QCoro::Task<> AuthController::runRegisterUser(QString email, QString name, QString password)
{
    const LifetimeGuard alive(this);
    setLoading(true);
    // Stored text is UTF-8, where half a surrogate pair would silently become another character.
    if (!name.isValidUtf16()) {
        m_snackBars.getErrorSnackBar(QStringLiteral("Account Creation Failed"));
        co_return;
    }
    // The redirect waits until the account has its user document, or is gone again.
    holdRedirect();
    const std::optional<AuthUser> created = co_await accountOrNothing(m_auth.createUser(email, password));
    if (!alive)
        co_return;
    bool written = false;
    if (created) {
        User record;
        record.name = name;
        record.email = created->email.isEmpty() ? email : created->email;
        record.uid = created->uid;
        written = co_await writeUserRecord(std::move(record));
        if (!alive)
            co_return;
        if (!written) {
            // No account without its profile: removed again, so the address is free for the next
            // attempt. A removal that fails still signs out, and the next sign-in stores the profile.
            try {
                co_await m_auth.deleteAccount();
            } catch (const AuthError &) {
            }
            if (!alive)
                co_return;
        }
    }
    finishSignIn(written, QStringLiteral("Successfully logged in"), QStringLiteral("Account Creation Failed"));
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
    bool consentFailed = false;
    std::optional<QString> accessToken;
    try {
        accessToken = co_await m_google->accessToken([this, &alive, &browserOpened](const QUrl &address) {
            if (!alive)
                throw AuthError(QStringLiteral("CANCELLED"), QStringLiteral("The sign-in was left"));
            _lauchAuthInBrowser(address);
            browserOpened = true;
        });
    } catch (const AuthError &) {
        consentFailed = true;
    }
    if (!alive)
        co_return;
    if (consentFailed) {
        // A flow that never got the consent page up has nothing to tell the user.
        if (browserOpened)
            m_snackBars.getErrorSnackBar(QStringLiteral("Login Failed"));
        co_return;
    }
    if (!accessToken)
        co_return; // the user did not consent
    holdRedirect();
    const std::optional<AuthUser> signedIn =
        co_await accountOrNothing(m_auth.signInWithGoogleAccessToken(*accessToken));
    if (!alive)
        co_return;
    bool written = false;
    if (signedIn) {
        User record;
        record.name = signedIn->displayName;
        record.email = signedIn->email;
        record.uid = signedIn->uid;
        // Replaces the whole stored profile, as every Google sign-in does.
        written = co_await writeUserRecord(std::move(record));
        if (!alive)
            co_return;
        if (!written) {
            // The next Google sign-in writes the profile again.
            co_await endSessionQuietly();
            if (!alive)
                co_return;
        }
    }
    finishSignIn(written, QStringLiteral("Successfully logged in"), QStringLiteral("Login Failed"));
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
    const LifetimeGuard alive(this);
    if (!m_auth.isCloud()) {
        m_snackBars.getErrorSnackBar(QStringLiteral("Password reset needs a cloud workspace"));
        co_return;
    }
    bool answered = true;
    try {
        co_await m_auth.sendPasswordReset(email);
    } catch (const AuthError &error) {
        // An address without a usable account gets the same answer as one with, as the service
        // answers under e-mail enumeration protection: the screen does not tell who has an account.
        answered = revealsAccount(error.code());
    }
    if (!alive)
        co_return;
    if (answered)
        m_snackBars.getSuccessSnackBar(QStringLiteral("If an account exists for ") + email
                                       + QStringLiteral(", a password reset e-mail is on its way"));
    else
        m_snackBars.getErrorSnackBar(QStringLiteral("Password Reset Failed"));
}

} // namespace orbel
