#include "backend/auth/local_auth.h"

#include "backend/auth/auth_messages.h"
#include "backend/store/workspace_database.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtConcurrent>

#include <sodium.h>
#include <unicode/uchar.h>

#include <algorithm>

namespace orbel {

namespace {

const QString kSessionKey = QStringLiteral("signedInUid");
constexpr qsizetype kMinPasswordLength = 6;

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

} // namespace

LocalAuth::LocalAuth(std::shared_ptr<WorkspaceDatabase> database, QObject *parent)
    : AuthService(parent), m_db(std::move(database))
{
    createTables();
    normaliseStoredEmails();
}

LocalAuth::~LocalAuth() = default;

void LocalAuth::createTables()
{
    m_db->exec("CREATE TABLE IF NOT EXISTS accounts ("
               " uid TEXT PRIMARY KEY NOT NULL,"
               " email TEXT NOT NULL UNIQUE,"
               " password_hash TEXT NOT NULL,"
               " created_at INTEGER NOT NULL)");
    m_db->exec("CREATE TABLE IF NOT EXISTS settings ("
               " key TEXT PRIMARY KEY NOT NULL,"
               " value TEXT)");
}

void LocalAuth::normaliseStoredEmails()
{
    // Addresses kept before they were compared in NFC may be in another form; they are brought to
    // the form they are now looked up by. One whose NFC form another account already has stays
    // as it is (the two looked the same; the one already in NFC answers to the address).
    QList<std::pair<QString, QString>> changes;
    {
        SqlStatement all(*m_db, "SELECT uid, email FROM accounts");
        while (all.step()) {
            const QString email = all.text(1);
            const QString normalised = normalisedEmail(email);
            if (normalised != email)
                changes.append({all.text(0), normalised});
        }
    }
    if (changes.isEmpty())
        return;
    SqlTransaction transaction(*m_db);
    SqlStatement update(*m_db, "UPDATE OR IGNORE accounts SET email = ?2 WHERE uid = ?1");
    for (const auto &[uid, email] : changes) {
        update.bind(1, uid).bind(2, email);
        update.step();
        update.reset();
    }
    transaction.commit();
}

QString LocalAuth::newUid()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString uid;
    uid.reserve(28);
    for (int i = 0; i < 28; ++i)
        uid.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]));
    return uid;
}

std::optional<AuthUser> LocalAuth::findByUid(const QString &uid)
{
    SqlStatement find(*m_db, "SELECT email FROM accounts WHERE uid = ?1");
    find.bind(1, uid);
    if (!find.step())
        return std::nullopt;
    return AuthUser{uid, find.text(0), QString()};
}

void LocalAuth::keepSession(const QString &uid)
{
    if (uid.isEmpty()) {
        SqlStatement forget(*m_db, "DELETE FROM settings WHERE key = ?1");
        forget.bind(1, kSessionKey);
        forget.step();
        return;
    }
    SqlStatement keep(*m_db, "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                             " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    keep.bind(1, kSessionKey).bind(2, uid);
    keep.step();
}

void LocalAuth::start()
{
    if (m_started)
        return;
    m_started = true;
    try {
        SqlStatement kept(*m_db, "SELECT value FROM settings WHERE key = ?1");
        kept.bind(1, kSessionKey);
        if (kept.step() && !kept.isNull(0))
            m_user = findByUid(kept.text(0)); // an account removed since then: signed out
    } catch (const StoreError &) {
        m_user.reset(); // an unreadable workspace starts signed out; the next write reports it
    }
    // Reported from the event loop, as the cloud side does, so a listener connected right after
    // start() still hears the first state.
    QMetaObject::invokeMethod(this, &AuthService::stateChanged, Qt::QueuedConnection);
}

QCoro::Task<AuthUser> LocalAuth::signInWithEmail(QString email, QString password)
{
    ensureSodium();
    email = normalisedEmail(email);
    if (!looksLikeEmail(email))
        fail("INVALID_EMAIL");
    if (password.isEmpty())
        fail("MISSING_PASSWORD");

    QString uid;
    QByteArray hash;
    try {
        SqlStatement find(*m_db, "SELECT uid, password_hash FROM accounts WHERE email = ?1");
        find.bind(1, email);
        if (!find.step())
            fail("EMAIL_NOT_FOUND");
        uid = find.text(0);
        hash = find.text(1).toUtf8();
    } catch (const StoreError &error) {
        throw storageError(error);
    }

    const bool ok = co_await QtConcurrent::run(verifyPassword, hash, password.toUtf8());
    if (!ok)
        fail("INVALID_PASSWORD");

    const AuthUser user{uid, email, QString()};
    try {
        keepSession(uid);
    } catch (const StoreError &error) {
        throw storageError(error);
    }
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

    auto emailTaken = [this, &email] {
        SqlStatement find(*m_db, "SELECT 1 FROM accounts WHERE email = ?1");
        find.bind(1, email);
        return find.step();
    };
    try {
        if (emailTaken())
            fail("EMAIL_EXISTS");
    } catch (const StoreError &error) {
        throw storageError(error);
    }
    // Counted in UTF-16 units, as the cloud counts them, so both accept the same passwords.
    if (password.size() < kMinPasswordLength)
        fail("WEAK_PASSWORD");

    const QByteArray hash = co_await QtConcurrent::run(hashPassword, password.toUtf8());
    if (hash.isEmpty())
        throw AuthError(QStringLiteral("CRYPTO_UNAVAILABLE"),
                        QStringLiteral("The password could not be protected (out of memory)."));

    const AuthUser user{newUid(), email, QString()};
    try {
        // Another window on this workspace may have taken the address while we were hashing.
        SqlTransaction transaction(*m_db);
        if (emailTaken())
            fail("EMAIL_EXISTS");
        SqlStatement insert(*m_db,
                            "INSERT INTO accounts (uid, email, password_hash, created_at) VALUES (?1, ?2, ?3, ?4)");
        insert.bind(1, user.uid)
            .bind(2, user.email)
            .bind(3, QString::fromLatin1(hash))
            .bind(4, QDateTime::currentMSecsSinceEpoch());
        insert.step();
        keepSession(user.uid);
        transaction.commit();
    } catch (const StoreError &error) {
        throw storageError(error);
    }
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
    const bool wasSignedIn = m_user.has_value();
    try {
        keepSession(QString());
    } catch (const StoreError &error) {
        throw storageError(error);
    }
    m_user.reset();
    if (wasSignedIn)
        Q_EMIT stateChanged();
    co_return;
}

QCoro::Task<void> LocalAuth::deleteAccount()
{
    if (!m_user)
        fail("NOT_SIGNED_IN");
    std::optional<AuthError> failure;
    try {
        SqlTransaction transaction(*m_db);
        SqlStatement remove(*m_db, "DELETE FROM accounts WHERE uid = ?1");
        remove.bind(1, m_user->uid);
        remove.step();
        keepSession(QString());
        transaction.commit();
    } catch (const StoreError &error) {
        // A kept session that outlives this is restored at the next start, which completes the
        // account's profile then.
        failure = storageError(error);
    }
    m_user.reset();
    Q_EMIT stateChanged();
    if (failure)
        throw *failure;
    co_return;
}

QCoro::Task<QString> LocalAuth::idToken(bool)
{
    co_return QString();
}

} // namespace orbel
