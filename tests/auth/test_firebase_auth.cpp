#include "backend/auth/firebase_auth.h"
#include "support/auth_failure.h"
#include "support/await.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace orbel;

namespace {

const QString kProject = QStringLiteral("demo-orbel");
const QString kPassword = QStringLiteral("secret-pass-1");

// The keychain of a test run: secrets in memory, and a switch for "no keychain answers".
class MemoryKeychain : public SessionKeychain {
public:
    QHash<QString, QString> entries;
    bool available = true;

    QCoro::Task<QString> read(QString entry) override { co_return available ? entries.value(entry) : QString(); }
    QCoro::Task<bool> write(QString entry, QString secret) override
    {
        if (available)
            entries.insert(entry, secret);
        co_return available;
    }
    QCoro::Task<void> remove(QString entry) override
    {
        entries.remove(entry);
        co_return;
    }
};

QString uniqueEmail(const char *what)
{
    return QStringLiteral("%1-%2@example.com")
        .arg(QLatin1String(what), QUuid::createUuid().toString(QUuid::Id128).left(12));
}

CloudConfig emulatorConfig()
{
    CloudConfig config;
    config.apiKey = QStringLiteral("emulator-api-key");
    config.projectId = kProject;
    return config;
}

using test::failureCode;

// The emulator's own REST calls, for looking behind the service.
QJsonObject emulatorCall(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
{
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(QStringLiteral("http://%1%2").arg(qEnvironmentVariable("FIREBASE_AUTH_EMULATOR_HOST"), path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(
        network.sendCustomRequest(request, verb, body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(10000);
    return QJsonDocument::fromJson(reply->readAll()).object();
}

QString uidOfIdToken(const QString &idToken)
{
    const QJsonObject answer =
        emulatorCall("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:lookup?key=k"),
                     {{QStringLiteral("idToken"), idToken}});
    return answer.value(QStringLiteral("users"))
        .toArray()
        .first()
        .toObject()
        .value(QStringLiteral("localId"))
        .toString();
}

} // namespace

class TestFirebaseAuth : public QObject {
    Q_OBJECT

    MemoryKeychain *m_keychain = nullptr; // owned by the service made last

    std::unique_ptr<FirebaseAuth> newAuth(std::unique_ptr<MemoryKeychain> keychain = std::make_unique<MemoryKeychain>())
    {
        m_keychain = keychain.get();
        return std::make_unique<FirebaseAuth>(emulatorConfig(), std::move(keychain));
    }
    static QString entry() { return QStringLiteral("firebase-session/") + kProject; }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("FIREBASE_AUTH_EMULATOR_HOST"))
            QSKIP("FIREBASE_AUTH_EMULATOR_HOST is not set: start the emulator with scripts/auth-emulator.sh start "
                  "and export FIREBASE_AUTH_EMULATOR_HOST=127.0.0.1:9099");
        // No reset of the emulator: other tests may share it, and every test here uses addresses of its own.
    }

    void requestsGoToTheEmulator()
    {
        auto auth = newAuth();
        QVERIFY(auth->isCloud());
        QCOMPARE(auth->identityToolkitBase(), QUrl(QStringLiteral("http://%1/identitytoolkit.googleapis.com/v1/")
                                                       .arg(qEnvironmentVariable("FIREBASE_AUTH_EMULATOR_HOST"))));
    }

    void signUpSignOutSignIn()
    {
        auto auth = newAuth();
        QSignalSpy changes(auth.get(), &AuthService::stateChanged);
        const QString email = uniqueEmail("ann");

        const AuthUser created = test::await(auth->createUser(email, kPassword));
        QCOMPARE(created.uid.size(), 28);
        QCOMPARE(created.email, email);
        QCOMPARE(auth->currentUser(), std::optional<AuthUser>(created));
        QCOMPARE(changes.size(), 1);
        QVERIFY(!m_keychain->entries.value(entry()).isEmpty());

        test::await(auth->signOut());
        QCOMPARE(auth->currentUser(), std::nullopt);
        QCOMPARE(changes.size(), 2);
        QVERIFY(!m_keychain->entries.contains(entry()));
        try {
            test::await(auth->idToken(false));
            QFAIL("a token after sign-out");
        } catch (const AuthError &error) {
            QCOMPARE(error.code(), QStringLiteral("NOT_SIGNED_IN"));
        }

        const AuthUser signedIn = test::await(auth->signInWithEmail(email, kPassword));
        QCOMPARE(signedIn.uid, created.uid);
        QCOMPARE(signedIn.email, email);
        QCOMPARE(changes.size(), 3);
        QCOMPARE(uidOfIdToken(test::await(auth->idToken(false))), created.uid);
    }

    // Undoing a sign-up: the account, its kept session and its tokens go; the address is free.
    void deleteAccountRemovesItAndSignsOut()
    {
        auto auth = newAuth();
        const QString email = uniqueEmail("deleted");
        const AuthUser created = test::await(auth->createUser(email, kPassword));
        QSignalSpy changes(auth.get(), &AuthService::stateChanged);
        test::await(auth->deleteAccount());
        QCOMPARE(changes.size(), 1);
        QCOMPARE(auth->currentUser(), std::nullopt);
        QVERIFY(!m_keychain->entries.contains(entry()));
        QCOMPARE(failureCode(auth->idToken(false)), QStringLiteral("NOT_SIGNED_IN"));
        QCOMPARE(failureCode(auth->deleteAccount()), QStringLiteral("NOT_SIGNED_IN"));
        QCOMPARE(failureCode(auth->signInWithEmail(email, kPassword)), QStringLiteral("EMAIL_NOT_FOUND"));

        const AuthUser again = test::await(auth->createUser(email, kPassword));
        QVERIFY(again.uid != created.uid);
    }

    void failuresCarryTheServiceCode_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("emailKind"); // "existing", "new", or the address itself
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("code");

        QTest::newRow("wrong password") << "signIn"
                                        << "existing"
                                        << "wrong-pass-1"
                                        << "INVALID_PASSWORD";
        QTest::newRow("unknown e-mail") << "signIn"
                                        << "new" << kPassword << "EMAIL_NOT_FOUND";
        QTest::newRow("empty password") << "signIn"
                                        << "existing"
                                        << ""
                                        << "MISSING_PASSWORD";
        QTest::newRow("bad e-mail") << "signIn"
                                    << "not-an-address" << kPassword << "INVALID_EMAIL";
        QTest::newRow("e-mail taken") << "create"
                                      << "existing" << kPassword << "EMAIL_EXISTS";
        QTest::newRow("weak password") << "create"
                                       << "new"
                                       << "abc"
                                       << "WEAK_PASSWORD";
        QTest::newRow("missing password") << "create"
                                          << "new"
                                          << ""
                                          << "MISSING_PASSWORD";
        QTest::newRow("bad e-mail at sign-up") << "create"
                                               << "not-an-address" << kPassword << "INVALID_EMAIL";
    }
    void failuresCarryTheServiceCode()
    {
        QFETCH(QString, operation);
        QFETCH(QString, emailKind);
        QFETCH(QString, password);
        QFETCH(QString, code);

        const QString existing = uniqueEmail("existing");
        {
            auto setup = newAuth();
            test::await(setup->createUser(existing, kPassword));
        }
        const QString email = emailKind == QLatin1String("existing") ? existing
                              : emailKind == QLatin1String("new")    ? uniqueEmail("new")
                                                                     : emailKind;
        auto auth = newAuth();
        QSignalSpy changes(auth.get(), &AuthService::stateChanged);
        const QString caught = operation == QLatin1String("signIn")
                                   ? failureCode(auth->signInWithEmail(email, password))
                                   : failureCode(auth->createUser(email, password));
        QCOMPARE(caught, code);
        QCOMPARE(auth->currentUser(), std::nullopt);
        QCOMPARE(changes.size(), 0);
        QVERIFY(m_keychain->entries.isEmpty());
    }

    void tokenRefresh()
    {
        auto auth = newAuth();
        const AuthUser user = test::await(auth->createUser(uniqueEmail("refresh"), kPassword));
        const QString first = test::await(auth->idToken(false));
        QVERIFY(!first.isEmpty());
        QCOMPARE(test::await(auth->idToken(false)), first); // cached while fresh

        QTest::qWait(1100); // tokens carry their time in whole seconds
        const QString refreshed = test::await(auth->idToken(true));
        QVERIFY(refreshed != first);
        QCOMPARE(uidOfIdToken(refreshed), user.uid);
        QCOMPARE(test::await(auth->idToken(false)), refreshed);
    }

    void keptSessionIsRestored()
    {
        auto keychain = std::make_unique<MemoryKeychain>();
        MemoryKeychain shared;
        AuthUser user;
        const QString email = uniqueEmail("kept");
        {
            auto auth = newAuth();
            user = test::await(auth->createUser(email, kPassword));
            shared.entries = m_keychain->entries;
        }
        QCOMPARE(shared.entries.keys(), QStringList{entry()});

        keychain->entries = shared.entries;
        auto next = newAuth(std::move(keychain));
        QSignalSpy changes(next.get(), &AuthService::stateChanged);
        next->start();
        next->start();
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, 10000);
        QCOMPARE(next->currentUser(), std::optional<AuthUser>(user));
        QCOMPARE(uidOfIdToken(test::await(next->idToken(false))), user.uid);
        QTest::qWait(100);
        QCOMPARE(changes.size(), 1);

        // Signing out ends the kept session as well.
        test::await(next->signOut());
        auto keychainAfter = std::make_unique<MemoryKeychain>();
        keychainAfter->entries = m_keychain->entries;
        QVERIFY(keychainAfter->entries.isEmpty());
        auto third = newAuth(std::move(keychainAfter));
        QSignalSpy thirdChanges(third.get(), &AuthService::stateChanged);
        third->start();
        QTRY_COMPARE(thirdChanges.size(), 1);
        QCOMPARE(third->currentUser(), std::nullopt);
    }

    void refusedKeptSessionStartsSignedOut_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("entryRemains");
        QTest::newRow("nothing kept") << "" << false;
        QTest::newRow("refresh token the service refuses") << "not-a-refresh-token" << false;
    }
    void refusedKeptSessionStartsSignedOut()
    {
        QFETCH(QString, kept);
        QFETCH(bool, entryRemains);
        auto keychain = std::make_unique<MemoryKeychain>();
        if (!kept.isEmpty())
            keychain->entries.insert(entry(), kept);
        auto auth = newAuth(std::move(keychain));
        QSignalSpy changes(auth.get(), &AuthService::stateChanged);
        auth->start();
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, 10000);
        QCOMPARE(auth->currentUser(), std::nullopt);
        QCOMPARE(m_keychain->entries.contains(entry()), entryRemains);
    }

    void withoutKeychainTheSessionIsNotKept()
    {
        auto keychain = std::make_unique<MemoryKeychain>();
        keychain->available = false;
        auto auth = newAuth(std::move(keychain));
        const AuthUser user = test::await(auth->createUser(uniqueEmail("nokeychain"), kPassword));
        QCOMPARE(auth->currentUser(), std::optional<AuthUser>(user));
        QVERIFY(m_keychain->entries.isEmpty());
    }

    void passwordResetEmail()
    {
        auto auth = newAuth();
        const QString email = uniqueEmail("reset");
        test::await(auth->createUser(email, kPassword));
        test::await(auth->signOut());

        test::await(auth->sendPasswordReset(email));
        const QJsonArray codes = emulatorCall("GET", QStringLiteral("/emulator/v1/projects/%1/oobCodes").arg(kProject))
                                     .value(QStringLiteral("oobCodes"))
                                     .toArray();
        int resets = 0;
        for (const QJsonValue &code : codes) {
            const QJsonObject object = code.toObject();
            if (object.value(QStringLiteral("email")).toString() == email) {
                QCOMPARE(object.value(QStringLiteral("requestType")).toString(), QStringLiteral("PASSWORD_RESET"));
                ++resets;
            }
        }
        QCOMPARE(resets, 1);

        try {
            test::await(auth->sendPasswordReset(uniqueEmail("nobody")));
            QFAIL("a reset e-mail for an unknown address");
        } catch (const AuthError &error) {
            QCOMPARE(error.code(), QStringLiteral("EMAIL_NOT_FOUND"));
        }
    }

    void googleSignInWithIdToken()
    {
        // The emulator takes an unsigned ID token: the claims as JSON.
        const QString email = uniqueEmail("google");
        const QString subject = QUuid::createUuid().toString(QUuid::Id128);
        const QString claims =
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("sub"), subject},
                                                        {QStringLiteral("email"), email},
                                                        {QStringLiteral("name"), QStringLiteral("Gee Person")}})
                                  .toJson(QJsonDocument::Compact));
        auto auth = newAuth();
        QSignalSpy changes(auth.get(), &AuthService::stateChanged);
        const AuthUser user = test::await(auth->signInWithGoogleIdToken(claims));
        QCOMPARE(user.email, email);
        QCOMPARE(user.displayName, QStringLiteral("Gee Person"));
        QCOMPARE(user.uid.size(), 28);
        QCOMPARE(changes.size(), 1);
        QVERIFY(!m_keychain->entries.value(entry()).isEmpty());

        // The same Google account signs in to the same user.
        test::await(auth->signOut());
        QCOMPARE(test::await(auth->signInWithGoogleIdToken(claims)).uid, user.uid);
    }

    void googleAccessTokenReachesTheService()
    {
        // The emulator answers access-token sign-ins with "not implemented"; the refusal must come
        // back as an error and leave the session as it was.
        auto auth = newAuth();
        const AuthUser user = test::await(auth->createUser(uniqueEmail("before-google"), kPassword));
        QSignalSpy changes(auth.get(), &AuthService::stateChanged);
        try {
            test::await(auth->signInWithGoogleAccessToken(QStringLiteral("ya29.fake-access-token")));
            QFAIL("the emulator accepted an access token");
        } catch (const AuthError &error) {
            QCOMPARE(error.code(), QStringLiteral("NOT_IMPLEMENTED"));
            QVERIFY(error.message().contains(QStringLiteral("access_token")));
        }
        QCOMPARE(changes.size(), 0);
        QCOMPARE(auth->currentUser(), std::optional<AuthUser>(user));
    }

    void disabledAccountEndsTheSession()
    {
        auto auth = newAuth();
        const AuthUser user = test::await(auth->createUser(uniqueEmail("disabled"), kPassword));
        // The emulator accepts administrator calls with the "owner" bearer.
        QNetworkAccessManager network;
        QNetworkRequest request(
            QUrl(QStringLiteral("http://%1/identitytoolkit.googleapis.com/v1/projects/%2/accounts:update")
                     .arg(qEnvironmentVariable("FIREBASE_AUTH_EMULATOR_HOST"), kProject)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("Authorization", "Bearer owner");
        std::unique_ptr<QNetworkReply> reply(network.post(
            request,
            QJsonDocument(QJsonObject{{QStringLiteral("localId"), user.uid}, {QStringLiteral("disableUser"), true}})
                .toJson()));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || finished.wait(10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

        QSignalSpy changes(auth.get(), &AuthService::stateChanged);
        try {
            test::await(auth->idToken(true));
            QFAIL("a token for a disabled account");
        } catch (const AuthError &error) {
            QCOMPARE(error.code(), QStringLiteral("USER_DISABLED"));
        }
        QCOMPARE(changes.size(), 1);
        QCOMPARE(auth->currentUser(), std::nullopt);
        QVERIFY(!m_keychain->entries.contains(entry()));
    }
};

QTEST_GUILESS_MAIN(TestFirebaseAuth)
#include "test_firebase_auth.moc"
