#include "backend/auth/local_auth.h"
#include "backend/store/workspace_database.h"
#include "support/auth_failure.h"
#include "support/await.h"
#include "support/temp_workspace.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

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

    std::unique_ptr<LocalAuth> newAuth() { return std::make_unique<LocalAuth>(m_db); }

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

        SqlStatement row(*m_db, "SELECT password_hash FROM accounts WHERE uid = ?1");
        row.bind(1, user.uid);
        QVERIFY(row.step());
        const QString hash = row.text(0);
        QVERIFY2(hash.startsWith(QStringLiteral("$argon2id$")), qPrintable(hash.left(12)));
        QVERIFY(!hash.contains(kPassword));

        // Two accounts with one password get different hashes (a salt each).
        const AuthUser other = test::await(auth->createUser(QStringLiteral("bob@example.com"), kPassword));
        SqlStatement second(*m_db, "SELECT password_hash FROM accounts WHERE uid = ?1");
        second.bind(1, other.uid);
        QVERIFY(second.step());
        QVERIFY(second.text(0) != hash);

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
