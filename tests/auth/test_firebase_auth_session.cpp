#include "backend/auth/firebase_auth.h"
#include "support/await.h"
#include "support/fake_keychain.h"
#include "support/identity_test_server.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace orbel;

Q_DECLARE_METATYPE(orbel::test::Fault)

namespace {

const QString kProject = QStringLiteral("demo-orbel");
const QString kEntry = QStringLiteral("firebase-session/demo-orbel");

CloudConfig config()
{
    CloudConfig c;
    c.apiKey = QStringLiteral("test-api-key");
    c.projectId = kProject;
    return c;
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed again when the probe goes
}

} // namespace

// FirebaseAuth itself (not a token stub) against a loopback account service: when it renews
// identity tokens, and what happens to the kept session when the service cannot be reached.
class TestFirebaseAuthSession : public QObject {
    Q_OBJECT

    test::FakeKeychain *m_keychain = nullptr; // owned by the service made last

    std::unique_ptr<FirebaseAuth> newAuth(const QString &hostAndPort, QHash<QString, QString> kept = {})
    {
        qputenv("FIREBASE_AUTH_EMULATOR_HOST", hostAndPort.toUtf8());
        auto keychain = std::make_unique<test::FakeKeychain>();
        keychain->entries = std::move(kept);
        m_keychain = keychain.get();
        return std::make_unique<FirebaseAuth>(config(), std::move(keychain));
    }

private Q_SLOTS:
    void tokenIsReusedUntilNearItsExpiry()
    {
        test::IdentityTestServer server;
        auto auth = newAuth(server.hostAndPort());
        test::await(auth->signInWithEmail(server.email, server.password));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(test::await(auth->idToken(false)), QStringLiteral("id-1"));
        QCOMPARE(server.refreshCount(), 0);

        // A forced refresh renews once, and the new token is then the one reused.
        QCOMPARE(test::await(auth->idToken(true)), QStringLiteral("id-2"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(test::await(auth->idToken(false)), QStringLiteral("id-2"));
        QCOMPARE(server.refreshCount(), 1);
    }

    void tokenNearItsExpiryIsRenewedOnce()
    {
        test::IdentityTestServer server;
        server.expiresInSecs = 61; // within a second of the renewal margin
        auto auth = newAuth(server.hostAndPort());
        test::await(auth->signInWithEmail(server.email, server.password));
        QCOMPARE(test::await(auth->idToken(false)), QStringLiteral("id-1"));
        QCOMPARE(server.refreshCount(), 0);

        QTest::qWait(1100);
        server.expiresInSecs = 3600;
        QCOMPARE(test::await(auth->idToken(false)), QStringLiteral("id-2"));
        QCOMPARE(test::await(auth->idToken(false)), QStringLiteral("id-2"));
        QCOMPARE(server.refreshCount(), 1);
    }

    // A redirect of a sign-in would send the password, of a renewal the refresh token, to the
    // address it names: neither is followed.
    void redirectsAreNotFollowed_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::newRow("sign-in, 307") << "signIn" << 307;
        QTest::newRow("sign-in, 302") << "signIn" << 302;
        QTest::newRow("renewal, 307") << "refresh" << 307;
    }
    void redirectsAreNotFollowed()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        test::IdentityTestServer server;
        test::IdentityTestServer other(QHostAddress(QStringLiteral("127.0.0.2")));
        if (!other.isListening())
            QSKIP("127.0.0.2 cannot be listened on here");
        auto auth = newAuth(server.hostAndPort());
        if (call == QLatin1String("refresh"))
            test::await(auth->signInWithEmail(server.email, server.password));
        const qsizetype before = server.requests.size();
        server.redirectStatus = status;
        server.redirectTo =
            (other.origin() + QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword"))
                .toUtf8();
        server.failNext(test::Fault::Redirect);
        try {
            if (call == QLatin1String("signIn"))
                test::await(auth->signInWithEmail(server.email, server.password));
            else
                test::await(auth->idToken(true));
            QFAIL("a redirected call succeeded");
        } catch (const AuthError &error) {
            QCOMPARE(error.code(), QStringLiteral("REDIRECT_REFUSED"));
        }
        QCOMPARE(server.requests.size(), before + 1);
        QCOMPARE(other.connectionsAccepted, 0);
        // Not a refusal of the session: whoever was signed in stays signed in.
        QCOMPARE(auth->currentUser().has_value(), call == QLatin1String("refresh"));
    }

    void answersTooLargeAreRefused_data()
    {
        QTest::addColumn<test::Fault>("fault");
        QTest::newRow("64 MiB announced") << test::Fault::FloodAnnounced;
        QTest::newRow("bytes without end") << test::Fault::Flood;
    }
    void answersTooLargeAreRefused()
    {
        QFETCH(test::Fault, fault);
        test::IdentityTestServer server;
        auto auth = newAuth(server.hostAndPort());
        server.floodBytes = 64 * 1024 * 1024;
        server.failNext(fault);
        QElapsedTimer clock;
        clock.start();
        try {
            test::await(auth->signInWithEmail(server.email, server.password));
            QFAIL("a flood was taken for an answer");
        } catch (const AuthError &error) {
            QCOMPARE(error.code(), QStringLiteral("BAD_RESPONSE"));
            QVERIFY2(error.message().contains(QStringLiteral("too large")), qPrintable(error.message()));
        }
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(auth->currentUser(), std::nullopt);
    }

    void keptSessionAfterAFailedStart_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("entryRemains");
        QTest::newRow("service on a closed port") << "closed port" << true;
        QTest::newRow("service unavailable") << "503" << true;
        QTest::newRow("refresh token refused") << "refused" << false;
    }
    void keptSessionAfterAFailedStart()
    {
        QFETCH(QString, failure);
        QFETCH(bool, entryRemains);
        test::IdentityTestServer server;
        QHash<QString, QString> kept{{kEntry, server.refreshToken}};
        QString host = server.hostAndPort();
        if (failure == QLatin1String("closed port"))
            host = QStringLiteral("127.0.0.1:%1").arg(closedPort());
        else if (failure == QLatin1String("503"))
            server.failNext(test::Fault::Unavailable);
        else
            kept.insert(kEntry, QStringLiteral("revoked-refresh-token"));

        {
            auto auth = newAuth(host, kept);
            QSignalSpy changes(auth.get(), &AuthService::stateChanged);
            auth->start();
            QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, 10000);
            QCOMPARE(auth->currentUser(), std::nullopt);
            QCOMPARE(m_keychain->entries.contains(kEntry), entryRemains);
            kept = m_keychain->entries;
        }
        if (!entryRemains)
            return;

        // The next run, with the service back, starts signed in from the same entry.
        QCOMPARE(server.pendingFaults(), 0);
        auto again = newAuth(server.hostAndPort(), kept);
        QSignalSpy changes(again.get(), &AuthService::stateChanged);
        again->start();
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, 10000);
        QVERIFY(again->currentUser().has_value());
        QCOMPARE(again->currentUser()->uid, server.uid);
        QCOMPARE(m_keychain->entries.value(kEntry), server.refreshToken);
    }
};

QTEST_GUILESS_MAIN(TestFirebaseAuthSession)
#include "test_firebase_auth_session.moc"
