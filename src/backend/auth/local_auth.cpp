#include "backend/auth/local_auth.h"

#include "backend/auth/auth_messages.h"
#include "backend/store/database_worker.h"
#include "backend/store/workspace_database.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtConcurrent>

#include <sodium.h>
#include <unicode/uchar.h>

#include <algorithm>

namespace orbel {

namespace {

const QString kSessionKey = QStringLiteral("signedInUid");

[[noreturn]] void fail(const char *code)
{
    const QString c = QString::fromLatin1(code);
    throw AuthError(c, authErrorMessage(c));
}

void ensureSodium()
{
    static const int state = sodium_init(); // thread-safe once; 1 means "already initialised"
    if (state < 0)
        throw AuthError(QStringLiteral("CRYPTO_UNAVAILABLE"),
                        QStringLiteral("Password hashing is not available on this system."));
}

// Blanks at either end and case do not count, and an address has one form (Unicode NFC), so a
// composed and a decomposed "É" are the same address.
QString normalisedEmail(const QString &email)
{
    return email.trimmed().toLower().normalized(QString::NormalizationForm_C);
}

// What an address must never hold because a reader cannot see it, or it changes how the text
// around it reads: controls, format characters (zero-width space, direction overrides, ...),
// separators, unassigned and private code points, and a half of a surrogate pair.
bool hasHiddenCharacters(const QString &text)
{
    if (!text.isValidUtf16())
        return true;
    const QList<uint> codePoints = text.toUcs4();
    return std::any_of(codePoints.begin(), codePoints.end(), [](uint c) {
        const auto point = static_cast<UChar32>(c);
        if (u_hasBinaryProperty(point, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            return true;
        switch (u_charType(point)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:
        case U_SPACE_SEPARATOR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            return false;
        }
    });
}

bool looksLikeEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+$"));
    return pattern.match(email).hasMatch() && !hasHiddenCharacters(email);
}

// Both run on a worker thread: argon2id takes a noticeable moment on purpose.
QByteArray hashPassword(QByteArray password)
{
    char hash[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(hash, password.constData(), static_cast<unsigned long long>(password.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(password.data(), static_cast<size_t>(password.size()));
    return rc == 0 ? QByteArray(hash) : QByteArray();
}

bool verifyPassword(QByteArray hash, QByteArray password)
{
    const bool ok = crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                             static_cast<unsigned long long>(password.size()))
                    == 0;
    sodium_memzero(password.data(), static_cast<size_t>(password.size()));
    return ok;
}

AuthError storageError(const StoreError &error)
{
    return AuthError(QStringLiteral("STORAGE_ERROR"), error.message());
}

// Everything below runs on the accounts' worker thread, on its connection.

void normaliseStoredEmails(WorkspaceDatabase &db)
{
    // Addresses kept before they were compared in NFC may be in another form; they are brought to
    // the form they are now looked up by. One whose NFC form another account already has stays
    // as it is (the two looked the same; the one already in NFC answers to the address).
    QList<std::pair<QString, QString>> changes;
    {
        SqlStatement all(db, "SELECT uid, email FROM accounts");
        while (all.step()) {
            const QString email = all.text(1);
            const QString normalised = normalisedEmail(email);
            if (normalised != email)
                changes.append({all.text(0), normalised});
        }
    }
    if (changes.isEmpty())
        return;
    SqlTransaction transaction(db);
    SqlStatement update(db, "UPDATE OR IGNORE accounts SET email = ?2 WHERE uid = ?1");
    for (const auto &[uid, email] : changes) {
        update.bind(1, uid).bind(2, email);
        update.step();
        update.reset();
    }
    transaction.commit();
}

bool emailTaken(WorkspaceDatabase &db, const QString &email)
{
    SqlStatement find(db, "SELECT 1 FROM accounts WHERE email = ?1");
    find.bind(1, email);
    return find.step();
}

struct StoredAccount {
    QString uid;
    QByteArray passwordHash;
};

StoredAccount accountOf(WorkspaceDatabase &db, const QString &email)
{
    SqlStatement find(db, "SELECT uid, password_hash FROM accounts WHERE email = ?1");
    find.bind(1, email);
    if (!find.step())
        fail("EMAIL_NOT_FOUND");
    return {find.text(0), find.text(1).toUtf8()};
}

void keepSession(WorkspaceDatabase &db, const QString &uid)
{
    if (uid.isEmpty()) {
        SqlStatement forget(db, "DELETE FROM settings WHERE key = ?1");
        forget.bind(1, kSessionKey);
        forget.step();
        return;
    }
    SqlStatement keep(db, "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                          " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    keep.bind(1, kSessionKey).bind(2, uid);
    keep.step();
}

// The account of the kept session; none when nobody was signed in or the account is gone since.
std::optional<AuthUser> keptUser(WorkspaceDatabase &db)
{
    SqlStatement kept(db, "SELECT value FROM settings WHERE key = ?1");
    kept.bind(1, kSessionKey);
    if (!kept.step() || kept.isNull(0))
        return std::nullopt;
    const QString uid = kept.text(0);
    SqlStatement find(db, "SELECT email FROM accounts WHERE uid = ?1");
    find.bind(1, uid);
    if (!find.step())
        return std::nullopt;
    return AuthUser{uid, find.text(0), QString()};
}

// A new account, signed in: the row and the kept session in one transaction.
void addAccount(WorkspaceDatabase &db, const AuthUser &user, const QByteArray &hash)
{
    // Another window on this workspace may have taken the address while we were hashing.
    SqlTransaction transaction(db);
    if (emailTaken(db, user.email))
        fail("EMAIL_EXISTS");
    SqlStatement insert(db, "INSERT INTO accounts (uid, email, password_hash, created_at) VALUES (?1, ?2, ?3, ?4)");
    insert.bind(1, user.uid)
        .bind(2, user.email)
        .bind(3, QString::fromLatin1(hash))
        .bind(4, QDateTime::currentMSecsSinceEpoch());
    insert.step();
    keepSession(db, user.uid);
    transaction.commit();
}

void removeAccount(WorkspaceDatabase &db, const QString &uid)
{
    SqlTransaction transaction(db);
    SqlStatement remove(db, "DELETE FROM accounts WHERE uid = ?1");
    remove.bind(1, uid);
    remove.step();
    keepSession(db, QString());
    transaction.commit();
}

} // namespace

// The accounts' connection, used on a worker thread of its own.
class LocalAuth::Accounts {
public:
    explicit Accounts(const WorkspaceDatabase &workspace) : m_worker(workspace.newConnection()) {}

    // Runs work(WorkspaceDatabase &) on the worker, once the stored addresses are in the form they
    // are looked up by; a failure of the database comes back as the accounts' STORAGE_ERROR. The
    // work must own what it reads (capture by value).
    template<typename Work>
    auto run(Work work)
    {
        return m_worker.run([this, work = std::move(work)](WorkspaceDatabase &db) mutable {
            try {
                // Until it has worked once: a failure is the calling operation's, and the next
                // call tries again.
                if (!m_normalised) {
                    normaliseStoredEmails(db);
                    m_normalised = true;
                }
                return work(db);
            } catch (const StoreError &error) {
                throw storageError(error);
            }
        });
    }

private:
    bool m_normalised = false; // used on the worker thread only
    DatabaseWorker m_worker;   // last, so that its end waits for the calls using the members above
};

LocalAuth::LocalAuth(const WorkspaceDatabase &workspace, QObject *parent)
    : AuthService(parent), m_accounts(std::make_shared<Accounts>(workspace))
{
}

LocalAuth::~LocalAuth() = default;

QString LocalAuth::newUid()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString uid;
    uid.reserve(28);
    for (int i = 0; i < 28; ++i)
        uid.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]));
    return uid;
}

void LocalAuth::start()
{
    if (m_started)
        return;
    m_started = true;
    restoreSession();
}

// Every operation below keeps its own reference to the accounts, so that what it has started on
// the database ends as it would have if the service is released while it waits; `self` tells
// whether the service's own state may still be touched.
//
// Each task is made in a statement of its own because g++ 12 destroys a lambda argument twice
// when the call sits inside the co_await expression.

QCoro::Task<void> LocalAuth::restoreSession()
{
    const QPointer<LocalAuth> self(this);
    std::optional<AuthUser> user;
    try {
        auto read = m_accounts->run([](WorkspaceDatabase &db) { return keptUser(db); });
        user = co_await read;
    } catch (const AuthError &) {
        // An unreadable workspace starts signed out; the next write reports it.
    }
    if (!self)
        co_return;
    // Reported from the event loop, as the cloud side does, so a listener connected right after
    // start() still hears the first state.
    m_user = user;
    Q_EMIT stateChanged();
}

QCoro::Task<AuthUser> LocalAuth::signInWithEmail(QString email, QString password)
{
    ensureSodium();
    email = normalisedEmail(email);
    if (!looksLikeEmail(email))
        fail("INVALID_EMAIL");
    if (password.isEmpty())
        fail("MISSING_PASSWORD");

    const QPointer<LocalAuth> self(this);
    const std::shared_ptr<Accounts> accounts = m_accounts;
    auto find = accounts->run([email](WorkspaceDatabase &db) { return accountOf(db, email); });
    const StoredAccount account = co_await find;

    const bool ok = co_await QtConcurrent::run(verifyPassword, account.passwordHash, password.toUtf8());
    if (!ok)
        fail("INVALID_PASSWORD");

    auto keep = accounts->run([uid = account.uid](WorkspaceDatabase &db) { keepSession(db, uid); });
    co_await keep;
    const AuthUser user{account.uid, email, QString()};
    if (!self)
        co_return user;
    m_user = user;
    Q_EMIT stateChanged();
    co_return user;
}

QCoro::Task<AuthUser> LocalAuth::createUser(QString email, QString password)
{
    ensureSodium();
    email = normalisedEmail(email);
    if (email.isEmpty())
        fail("MISSING_EMAIL");
    if (password.isEmpty())
        fail("MISSING_PASSWORD");
    if (!looksLikeEmail(email))
        fail("INVALID_EMAIL");

    const QPointer<LocalAuth> self(this);
    const std::shared_ptr<Accounts> accounts = m_accounts;
    auto check = accounts->run([email](WorkspaceDatabase &db) {
        if (emailTaken(db, email))
            fail("EMAIL_EXISTS");
    });
    co_await check;
    // Counted in UTF-16 units, as the cloud counts them, so both accept the same passwords.
    if (password.size() < kMinPasswordLength)
        fail("WEAK_PASSWORD");

    const QByteArray hash = co_await QtConcurrent::run(hashPassword, password.toUtf8());
    if (hash.isEmpty())
        throw AuthError(QStringLiteral("CRYPTO_UNAVAILABLE"),
                        QStringLiteral("The password could not be protected (out of memory)."));

    const AuthUser user{newUid(), email, QString()};
    auto add = accounts->run([user, hash](WorkspaceDatabase &db) { addAccount(db, user, hash); });
    co_await add;
    if (!self)
        co_return user;
    m_user = user;
    Q_EMIT stateChanged();
    co_return user;
}

QCoro::Task<AuthUser> LocalAuth::signInWithGoogleAccessToken(QString)
{
    throw AuthError(QStringLiteral("NOT_SUPPORTED"), QStringLiteral("Google sign-in needs a cloud workspace"));
    co_return AuthUser{};
}

QCoro::Task<void> LocalAuth::sendPasswordReset(QString)
{
    throw AuthError(QStringLiteral("NOT_SUPPORTED"), QStringLiteral("Password reset needs a cloud workspace"));
    co_return;
}

QCoro::Task<void> LocalAuth::signOut()
{
    const QPointer<LocalAuth> self(this);
    auto forget = m_accounts->run([](WorkspaceDatabase &db) { keepSession(db, QString()); });
    co_await forget;
    if (!self)
        co_return;
    const bool wasSignedIn = m_user.has_value();
    m_user.reset();
    if (wasSignedIn)
        Q_EMIT stateChanged();
}

QCoro::Task<void> LocalAuth::deleteAccount()
{
    if (!m_user)
        fail("NOT_SIGNED_IN");
    const QString uid = m_user->uid;
    const QPointer<LocalAuth> self(this);
    std::optional<AuthError> failure;
    try {
        auto remove = m_accounts->run([uid](WorkspaceDatabase &db) { removeAccount(db, uid); });
        co_await remove;
    } catch (const AuthError &error) {
        // A kept session that outlives this is restored at the next start, which completes the
        // account's profile then.
        failure = error;
    }
    // The session ends either way, unless another account has signed in meanwhile.
    if (self && m_user && m_user->uid == uid) {
        m_user.reset();
        Q_EMIT stateChanged();
    }
    if (failure)
        throw *failure;
}

QCoro::Task<QString> LocalAuth::idToken(bool)
{
    co_return QString();
}

} // namespace orbel
