#include "backend/auth/local_auth.h"
#include "backend/store/workspace_database.h"
#include "support/auth_failure.h"
#include "support/await.h"
#include "support/temp_workspace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace orbel;

namespace {

const QString kEmail = QStringLiteral("ann@example.com");
const QString kPassword = QStringLiteral("Plain-Pass-Word-42");

using test::failureCode;

// Every byte the workspace database keeps on disk, journal files included.
QByteArray databaseBytes(const QString &workspace)
{
    QByteArray bytes;
    const QStringList files = QDir(workspace).entryList({QStringLiteral("orbel.sqlite*")}, QDir::Files);
    for (const QString &name : files) {
        QFile file(QDir(workspace).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}

} // namespace

class TestLocalAuth : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempWorkspace> m_workspace;
    std::shared_ptr<WorkspaceDatabase> m_db;

    std::unique_ptr<LocalAuth> newAuth() { return std::make_unique<LocalAuth>(*m_db); }
    // Read and done with at once: a statement left open would keep this connection on an older
    // snapshot than the accounts' own connection writes.
    QString storedHash(const QString &uid)
    {
        SqlStatement row(*m_db, "SELECT password_hash FROM accounts WHERE uid = ?1");
        row.bind(1, uid);
        return row.step() ? row.text(0) : QString();
    }

private Q_SLOTS:
    void init()
    {
        m_workspace = std::make_unique<test::TempWorkspace>();
        QVERIFY(m_workspace->isValid());
        m_db = WorkspaceDatabase::open(m_workspace->path());
    }
    void cleanup()
    {
        m_db.reset();
        m_workspace.reset();
    }

    void createThenSignIn()
    {
        auto auth = newAuth();
        QSignalSpy changes(auth.get(), &AuthService::stateChanged);
        QVERIFY(!auth->isCloud());

        const AuthUser created = test::await(auth->createUser(kEmail, kPassword));
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{28}$")).match(created.uid).hasMatch());
        QCOMPARE(created.email, kEmail);
        QCOMPARE(created.displayName, QString());
        QCOMPARE(auth->currentUser(), std::optional<AuthUser>(created));
        QCOMPARE(changes.size(), 1);

        test::await(auth->signOut());
        QCOMPARE(auth->currentUser(), std::nullopt);
        QCOMPARE(changes.size(), 2);

        // The address is matched as the cloud matches it: case and surrounding blanks do not count.
        const AuthUser signedIn = test::await(auth->signInWithEmail(QStringLiteral("  Ann@Example.COM "), kPassword));
        QCOMPARE(signedIn, created);
        QCOMPARE(auth->currentUser(), std::optional<AuthUser>(created));
        QCOMPARE(changes.size(), 3);
        QCOMPARE(test::await(auth->idToken(true)), QString());
    }

    void failuresHaveTheCloudCodes_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("code");

        const QString signIn = QStringLiteral("signIn");
        const QString create = QStringLiteral("create");
        QTest::newRow("unknown e-mail") << signIn << "bob@example.com" << kPassword << "EMAIL_NOT_FOUND";
        QTest::newRow("wrong password") << signIn << kEmail << "Plain-Pass-Word-43"
                                        << "INVALID_PASSWORD";
        QTest::newRow("password of another case") << signIn << kEmail << kPassword.toUpper() << "INVALID_PASSWORD";
        QTest::newRow("empty password at sign-in") << signIn << kEmail << ""
                                                   << "MISSING_PASSWORD";
        QTest::newRow("bad e-mail at sign-in") << signIn << "ann.example.com" << kPassword << "INVALID_EMAIL";
        QTest::newRow("empty e-mail at sign-in") << signIn << "" << kPassword << "INVALID_EMAIL";
        QTest::newRow("e-mail taken") << create << kEmail << "another-password"
                                      << "EMAIL_EXISTS";
        QTest::newRow("e-mail taken in other case") << create << "ANN@example.com"
                                                    << "another-password"
                                                    << "EMAIL_EXISTS";
        QTest::newRow("empty password") << create << "bob@example.com"
                                        << ""
                                        << "MISSING_PASSWORD";
        QTest::newRow("five characters") << create << "bob@example.com"
                                         << "abcde"
                                         << "WEAK_PASSWORD";
        QTest::newRow("bad e-mail") << create << "bob@" << kPassword << "INVALID_EMAIL";
        QTest::newRow("two at signs") << create << "bob@@example.com" << kPassword << "INVALID_EMAIL";
        QTest::newRow("blank inside") << create << "bob smith@example.com" << kPassword << "INVALID_EMAIL";
        QTest::newRow("empty e-mail") << create << "" << kPassword << "MISSING_EMAIL";
        // Characters a reader cannot see would make two addresses that look the same.
        const auto with = [](char16_t c) { return QStringLiteral("bob") + QChar(c) + QStringLiteral("@example.com"); };
        QTest::newRow("zero-width space") << create << with(0x200B) << kPassword << "INVALID_EMAIL";
        QTest::newRow("zero-width joiner") << create << with(0x200D) << kPassword << "INVALID_EMAIL";
        QTest::newRow("right-to-left override") << create << with(0x202E) << kPassword << "INVALID_EMAIL";
        QTest::newRow("byte order mark") << create << with(0xFEFF) << kPassword << "INVALID_EMAIL";
        QTest::newRow("soft hyphen") << create << with(0x00AD) << kPassword << "INVALID_EMAIL";
        QTest::newRow("control character") << create << with(0x0007) << kPassword << "INVALID_EMAIL";
        QTest::newRow("no-break space") << create << with(0x00A0) << kPassword << "INVALID_EMAIL";
        QTest::newRow("line separator") << create << with(0x2028) << kPassword << "INVALID_EMAIL";
        QTest::newRow("hangul filler") << create << with(0x3164) << kPassword << "INVALID_EMAIL";
        QTest::newRow("private use") << create << with(0xE000) << kPassword << "INVALID_EMAIL";
        QTest::newRow("lone high surrogate") << create << with(0xD83D) << kPassword << "INVALID_EMAIL";
        QTest::newRow("lone low surrogate") << create << with(0xDE00) << kPassword << "INVALID_EMAIL";
        QTest::newRow("tag character") << create
                                       << (QStringLiteral("bob") + QChar(0xDB40) + QChar(0xDC41)
                                           + QStringLiteral("@example.com"))
                                       << kPassword << "INVALID_EMAIL";
        QTest::newRow("zero-width space at the end")
            << create << (kEmail + QChar(0x200B)) << kPassword << "INVALID_EMAIL";
        QTest::newRow("zero-width space at sign-in")
            << signIn << (QChar(0x200B) + kEmail) << kPassword << "INVALID_EMAIL";
    }
    void failuresHaveTheCloudCodes()
    {
        QFETCH(QString, operation);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, code);

        auto auth = newAuth();
        const AuthUser ann = test::await(auth->createUser(kEmail, kPassword));
        test::await(auth->signOut());
        QSignalSpy changes(auth.get(), &AuthService::stateChanged);

        const QString caught = operation == QLatin1String("signIn")
                                   ? failureCode(auth->signInWithEmail(email, password))
                                   : failureCode(auth->createUser(email, password));
        QCOMPARE(caught, code);
        QCOMPARE(auth->currentUser(), std::nullopt);
        QCOMPARE(changes.size(), 0);

        // Nothing was added or changed: Ann still signs in, and no second account exists.
        SqlStatement count(*m_db, "SELECT COUNT(*) FROM accounts");
        QVERIFY(count.step());
        QCOMPARE(count.int64(0), 1);
        QCOMPARE(test::await(auth->signInWithEmail(kEmail, kPassword)).uid, ann.uid);
    }

    // One address, one account: composed and decomposed forms of a letter are the same address.
    void addressesCompareInNormalFormC_data()
    {
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("other");
        const QString composed = QStringLiteral("\u00C9mile@example.com");    // É as one code point
        const QString decomposed = QStringLiteral("E\u0301mile@example.com"); // E and a combining acute
        QTest::newRow("composed, then decomposed") << composed << decomposed;
        QTest::newRow("decomposed, then composed") << decomposed << composed;
        QTest::newRow("decomposed capital, then composed small")
            << decomposed << QStringLiteral("\u00E9mile@example.com");
        QTest::newRow("hangul jamo, then syllable")
            << QStringLiteral("\u1112\u1161\u11AB@example.com") << QStringLiteral("\uD55C@example.com");
    }
    void addressesCompareInNormalFormC()
    {
        QFETCH(QString, created);
        QFETCH(QString, other);
        auto auth = newAuth();
        const AuthUser user = test::await(auth->createUser(created, kPassword));
        QCOMPARE(user.email, created.toLower().normalized(QString::NormalizationForm_C));
        test::await(auth->signOut());
        QCOMPARE(failureCode(auth->createUser(other, kPassword)), QStringLiteral("EMAIL_EXISTS"));
        QCOMPARE(test::await(auth->signInWithEmail(other, kPassword)).uid, user.uid);
        QCOMPARE(test::await(auth->signInWithEmail(created, kPassword)).uid, user.uid);
    }

    // An account kept before addresses were compared in NFC still signs in, whichever form is typed.
    void storedAddressesAreBroughtToNormalFormC()
    {
        const QString decomposed = QStringLiteral("e\u0301mile@example.com");
        const QString composed = QStringLiteral("\u00E9mile@example.com");
        AuthUser user;
        {
            auto auth = newAuth();
            user = test::await(auth->createUser(composed, kPassword));
            // A clash: an account made in NFC while the other form was already stored.
            test::await(auth->createUser(QStringLiteral("ren\u00E9@example.com"), kPassword));
        }
        // How those rows looked when they were written before: the address as typed, lowered.
        SqlStatement older(*m_db, "UPDATE accounts SET email = ?1 WHERE uid = ?2");
        older.bind(1, decomposed).bind(2, user.uid);
        older.step();
        SqlStatement twin(*m_db, "INSERT INTO accounts (uid, email, password_hash, created_at)"
                                 " SELECT 'twin', ?1, password_hash, 0 FROM accounts WHERE uid = ?2");
        twin.bind(1, QStringLiteral("rene\u0301@example.com")).bind(2, user.uid);
        twin.step();

        auto auth = newAuth();
        QCOMPARE(test::await(auth->signInWithEmail(decomposed, kPassword)).uid, user.uid);
        QCOMPARE(test::await(auth->signInWithEmail(composed, kPassword)).uid, user.uid);
        QCOMPARE(failureCode(auth->createUser(decomposed, kPassword)), QStringLiteral("EMAIL_EXISTS"));
        // The account already in NFC answers to the address; the twin is left as it was.
        QVERIFY(test::await(auth->signInWithEmail(QStringLiteral("rene\u0301@example.com"), kPassword)).uid
                != QStringLiteral("twin"));
        SqlStatement kept(*m_db, "SELECT email FROM accounts WHERE uid = 'twin'");
        QVERIFY(kept.step());
        QCOMPARE(kept.text(0), QStringLiteral("rene\u0301@example.com"));
    }

    // Undoing a sign-up: the account and its kept session go, and the address is free again.
    void deleteAccountRemovesItAndSignsOut()
    {
        AuthUser other;
        {
            auto auth = newAuth();
            other = test::await(auth->createUser(QStringLiteral("other@example.com"), kPassword));
            const AuthUser user = test::await(auth->createUser(kEmail, kPassword));
            QSignalSpy changes(auth.get(), &AuthService::stateChanged);
            test::await(auth->deleteAccount());
            QCOMPARE(changes.size(), 1);
            QCOMPARE(auth->currentUser(), std::nullopt);
            QCOMPARE(failureCode(auth->signInWithEmail(kEmail, kPassword)), QStringLiteral("EMAIL_NOT_FOUND"));
            QCOMPARE(failureCode(auth->deleteAccount()), QStringLiteral("NOT_SIGNED_IN"));
            const AuthUser again = test::await(auth->createUser(kEmail, kPassword));
            QVERIFY(again.uid != user.uid);
            test::await(auth->deleteAccount());
        }
        // The next start is signed out, and only the other account is left.
        auto next = newAuth();
        QSignalSpy changes(next.get(), &AuthService::stateChanged);
        next->start();
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(next->currentUser(), std::nullopt);
        SqlStatement accounts(*m_db, "SELECT uid FROM accounts");
        QVERIFY(accounts.step());
        QCOMPARE(accounts.text(0), other.uid);
        QVERIFY(!accounts.step());
    }

    void shortestAcceptedPasswords_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("six letters") << "abcdef";
        QTest::newRow("six blanks") << "      ";
        // The cloud counts UTF-16 units: three emoji make six, and are accepted there too.
        QTest::newRow("three emoji") << QString::fromUtf8("\U0001F600\U0001F600\U0001F600");
    }
    void shortestAcceptedPasswords()
    {
        QFETCH(QString, password);
        auto auth = newAuth();
        const AuthUser user = test::await(auth->createUser(QStringLiteral("six@example.com"), password));
        test::await(auth->signOut());
        QCOMPARE(test::await(auth->signInWithEmail(QStringLiteral("six@example.com"), password)).uid, user.uid);
        QCOMPARE(failureCode(auth->signInWithEmail(QStringLiteral("six@example.com"),
                                                   password.left(password.size() - 1) + QLatin1Char('x'))),
                 QStringLiteral("INVALID_PASSWORD"));
    }

    void passwordIsKeptOnlyAsArgon2idHash()
    {
        auto auth = newAuth();
        const AuthUser user = test::await(auth->createUser(kEmail, kPassword));

        const QString hash = storedHash(user.uid);
        QVERIFY2(hash.startsWith(QStringLiteral("$argon2id$")), qPrintable(hash.left(12)));
        QVERIFY(!hash.contains(kPassword));

        // Two accounts with one password get different hashes (a salt each).
        const AuthUser other = test::await(auth->createUser(QStringLiteral("bob@example.com"), kPassword));
        QVERIFY(!storedHash(other.uid).isEmpty());
        QVERIFY(storedHash(other.uid) != hash);

        const QByteArray bytes = databaseBytes(m_workspace->path());
        QVERIFY(bytes.size() > 0);
        QVERIFY(bytes.contains("$argon2id$")); // the scan does see the table's contents
        QVERIFY(!bytes.contains(kPassword.toUtf8()));
        const QByteArray utf16(reinterpret_cast<const char *>(kPassword.utf16()), kPassword.size() * 2);
        QVERIFY(!bytes.contains(utf16));
    }

    void hashingLeavesTheEventLoopRunning()
    {
        auto auth = newAuth();
        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start();

        bool done = false;
        auto task = [](LocalAuth &auth, bool &done) -> QCoro::Task<void> {
            co_await auth.createUser(kEmail, kPassword);
            done = true;
        }(*auth, done);
        // The call came back before the hash was ready: it is being computed elsewhere.
        QVERIFY(!done);
        QTRY_VERIFY(done);
        QVERIFY(ticks > 0);
    }

    // Another Orbel process holding the workspace's write lock makes an operation wait for it on
    // the accounts' worker, while the window goes on handling its events.
    void aWriteLockElsewhereDoesNotStopTheEventLoop_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("sign-in") << "signIn";
        QTest::newRow("sign-up") << "signUp";
        QTest::newRow("sign-out") << "signOut";
    }
    void aWriteLockElsewhereDoesNotStopTheEventLoop()
    {
        QFETCH(QString, operation);
        auto auth = newAuth();
        const AuthUser ann = test::await(auth->createUser(kEmail, kPassword));
        if (operation != QLatin1String("signOut"))
            test::await(auth->signOut());

        constexpr int kHeldMs = 2000;
        QProcess holder;
        holder.start(QStringLiteral(LOCK_HOLDER),
                     {m_workspace->file(WorkspaceDatabase::fileName()), QString::number(kHeldMs)});
        QVERIFY2(holder.waitForStarted(), qPrintable(holder.errorString()));
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));

        bool done = false;
        int ticks = 0;
        qint64 longestGap = 0; // between two ticks of the window's timer while the operation ran
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (done)
                return;
            ++ticks;
            longestGap = std::max(longestGap, sinceTick.restart());
        });
        ticker.start(10);

        QString code;
        qint64 heldRows = -1; // the other process's write, as seen when the operation is done
        auto run = [](LocalAuth &auth, QString operation, WorkspaceDatabase &db, bool &done, QString &code,
                      qint64 &heldRows) -> QCoro::Task<> {
            try {
                if (operation == QLatin1String("signIn"))
                    co_await auth.signInWithEmail(kEmail, kPassword);
                else if (operation == QLatin1String("signUp"))
                    co_await auth.createUser(QStringLiteral("bob@example.com"), kPassword);
                else
                    co_await auth.signOut();
            } catch (const AuthError &error) {
                code = error.code();
            }
            SqlStatement held(db, "SELECT COUNT(*) FROM documents WHERE collection = 'held'");
            heldRows = held.step() ? held.int64(0) : -1;
            done = true;
        }(*auth, operation, *m_db, done, code, heldRows);
        QVERIFY(!done);
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        QCOMPARE(code, QString());
        // The operation's write could only land once the other process had committed.
        QCOMPARE(heldRows, 1);
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QVERIFY2(longestGap < kHeldMs / 2, qPrintable(QString::number(longestGap)));
        QTRY_COMPARE_WITH_TIMEOUT(holder.state(), QProcess::NotRunning, 30000);
        QCOMPARE(holder.exitCode(), 0);

        // What the operation did is stored: the session it leaves is the one kept.
        const std::optional<AuthUser> user = auth->currentUser();
        QCOMPARE(user.has_value(), operation != QLatin1String("signOut"));
        if (operation == QLatin1String("signIn"))
            QCOMPARE(user->uid, ann.uid);
        SqlStatement kept(*m_db, "SELECT value FROM settings WHERE key = 'signedInUid'");
        QCOMPARE(kept.step() ? kept.text(0) : QString(), user ? user->uid : QString());
    }

    // The service may be released while an operation waits: what was started still ends, and
    // the next start finds it.
    void releasedWhileWaitingTheOperationStillEnds_data()
    {
        QTest::addColumn<bool>("signUp");
        QTest::newRow("sign-in") << false;
        QTest::newRow("sign-up") << true;
    }
    void releasedWhileWaitingTheOperationStillEnds()
    {
        QFETCH(bool, signUp);
        const QString email = signUp ? QStringLiteral("bob@example.com") : kEmail;
        {
            auto auth = newAuth();
            test::await(auth->createUser(kEmail, kPassword));
            test::await(auth->signOut());
        }
        auto auth = newAuth();
        auto operation = signUp ? auth->createUser(email, kPassword) : auth->signInWithEmail(email, kPassword);
        auth.reset();
        const AuthUser user = test::await(std::move(operation));
        QCOMPARE(user.email, email);

        auto next = newAuth();
        QSignalSpy changes(next.get(), &AuthService::stateChanged);
        next->start();
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(next->currentUser(), std::optional<AuthUser>(user));
    }

    void keptSessionIsRestoredOnce()
    {
        AuthUser user;
        {
            auto auth = newAuth();
            user = test::await(auth->createUser(kEmail, kPassword));
        }
        m_db.reset();
        m_db = WorkspaceDatabase::open(m_workspace->path());

        auto next = newAuth();
        QSignalSpy changes(next.get(), &AuthService::stateChanged);
        next->start();
        next->start(); // a second start does not report again
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(next->currentUser(), std::optional<AuthUser>(user));
        QTest::qWait(100);
        QCOMPARE(changes.size(), 1);

        // The setting holds the uid and nothing else.
        SqlStatement settings(*m_db, "SELECT key, value FROM settings");
        QVERIFY(settings.step());
        QCOMPARE(settings.text(0), QStringLiteral("signedInUid"));
        QCOMPARE(settings.text(1), user.uid);
        QVERIFY(!settings.step());
    }

    void startStates_data()
    {
        QTest::addColumn<QString>("before"); // what the earlier run left behind
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("fresh workspace") << "nothing" << false;
        QTest::newRow("signed out") << "signedOut" << false;
        QTest::newRow("signed in") << "signedIn" << true;
        QTest::newRow("kept uid of a removed account") << "removed" << false;
        QTest::newRow("kept uid that is empty") << "emptyUid" << false;
    }
    void startStates()
    {
        QFETCH(QString, before);
        QFETCH(bool, signedIn);
        {
            auto auth = newAuth();
            if (before != QLatin1String("nothing")) {
                const AuthUser user = test::await(auth->createUser(kEmail, kPassword));
                if (before == QLatin1String("signedOut"))
                    test::await(auth->signOut());
                if (before == QLatin1String("removed")) {
                    SqlStatement remove(*m_db, "DELETE FROM accounts WHERE uid = ?1");
                    remove.bind(1, user.uid);
                    remove.step();
                }
                if (before == QLatin1String("emptyUid")) {
                    SqlStatement blank(*m_db, "UPDATE settings SET value = ?1 WHERE key = ?2");
                    blank.bind(1, QString()).bind(2, QStringLiteral("signedInUid"));
                    blank.step();
                }
            }
        }
        auto auth = newAuth();
        QSignalSpy changes(auth.get(), &AuthService::stateChanged);
        auth->start();
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(auth->currentUser().has_value(), signedIn);
        QTest::qWait(50);
        QCOMPARE(changes.size(), 1);
    }

    void signOutIsKeptToo()
    {
        {
            auto auth = newAuth();
            test::await(auth->createUser(kEmail, kPassword));
            QSignalSpy changes(auth.get(), &AuthService::stateChanged);
            test::await(auth->signOut());
            QCOMPARE(changes.size(), 1);
            test::await(auth->signOut()); // nobody left to sign out: no change to report
            QCOMPARE(changes.size(), 1);
        }
        auto next = newAuth();
        next->start();
        QCOMPARE(next->currentUser(), std::nullopt);
        SqlStatement settings(*m_db, "SELECT COUNT(*) FROM settings WHERE key = 'signedInUid'");
        QVERIFY(settings.step());
        QCOMPARE(settings.int64(0), 0);
    }

    void cloudOnlyOperationsSaySo_data()
    {
        QTest::addColumn<bool>("google");
        QTest::addColumn<QString>("message");
        QTest::newRow("google") << true << "Google sign-in needs a cloud workspace";
        QTest::newRow("password reset") << false << "Password reset needs a cloud workspace";
    }
    void cloudOnlyOperationsSaySo()
    {
        QFETCH(bool, google);
        QFETCH(QString, message);
        auto auth = newAuth();
        try {
            if (google)
                test::await(auth->signInWithGoogleAccessToken(QStringLiteral("ya29.token")));
            else
                test::await(auth->sendPasswordReset(kEmail));
            QFAIL("no error");
        } catch (const AuthError &error) {
            QCOMPARE(error.code(), QStringLiteral("NOT_SUPPORTED"));
            QCOMPARE(error.message(), message);
        }
        QCOMPARE(auth->currentUser(), std::nullopt);
    }

    void uidsAreFreshAndWellFormed()
    {
        static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{28}$"));
        QSet<QString> seen;
        QSet<QChar> characters;
        for (int i = 0; i < 500; ++i) {
            const QString uid = LocalAuth::newUid();
            QVERIFY2(form.match(uid).hasMatch(), qPrintable(uid));
            seen.insert(uid);
            for (QChar c : uid)
                characters.insert(c);
        }
        QCOMPARE(seen.size(), 500);
        // 14000 draws from 62 characters reach all of them (a missing range would show here).
        QCOMPARE(characters.size(), 62);
    }
};

QTEST_GUILESS_MAIN(TestLocalAuth)
#include "test_local_auth.moc"
