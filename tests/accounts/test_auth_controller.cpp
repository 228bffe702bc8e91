#include "controllers/accounts/auth_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "model/user.h"
#include "support/await.h"
#include "support/fake_auth_service.h"
#include "support/fake_clock.h"
#include "support/fake_document_store.h"
#include "support/fake_google_consent.h"
#include "support/session_log.h"

#include <QTest>

using namespace orbel;
using namespace std::chrono_literals;
using orbel::test::await;

namespace {

const QString kToHome = QStringLiteral("push RecentProjects");
const QString kToSignIn = QStringLiteral("replaceAll AuthScreen");

// One controller on fake services, with every navigation it asks for written down in order.
struct Session {
    explicit Session(bool cloud = false) : auth(cloud), controller(auth, store, navigator, snackBars)
    {
        controller.setRedirectTimer(clock.timer());
        orbel::test::recordNavigations(navigator, navigations);
        auth.addAccount(QStringLiteral("ada@example.com"), QStringLiteral("secret1"), QStringLiteral("Ada"));
    }

    // Starts the session and lets the first reported state reach the screens.
    void startOnSignInScreen()
    {
        controller.onReady();
        QTRY_COMPARE(clock.pendingTimers(), 1);
        clock.advance(AuthController::kStartDelay);
        navigations.clear();
        clock.advance(0ms);
    }

    QStringList snackTitles(SnackBars::Kind kind) const { return orbel::test::snackTitles(snackBars, kind); }

    orbel::test::FakeClock clock;
    orbel::test::FakeAuthService auth;
    orbel::test::FakeDocumentStore store;
    Navigator navigator;
    SnackBars snackBars;
    AuthController controller;
    QStringList navigations;
};

} // namespace

class TestAuthController : public QObject {
    Q_OBJECT
private slots:
    void firstStateWaitsTwoSeconds_data()
    {
        QTest::addColumn<bool>("keptSession");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no kept session") << false << kToSignIn;
        QTest::newRow("kept session") << true << kToHome;
    }
    void firstStateWaitsTwoSeconds()
    {
        QFETCH(bool, keptSession);
        QFETCH(QString, expected);
        Session s;
        if (keptSession)
            s.auth.keepSession({QStringLiteral("uid-kept"), QStringLiteral("kept@example.com"), {}});
        s.controller.onReady();
        QCOMPARE(s.auth.startCalls(), 1);
        // The first state equals what onReady read, yet it still counts as a change.
        QTRY_COMPARE(s.clock.pendingTimers(), 1);
        s.clock.advance(1999ms);
        QVERIFY(s.navigations.isEmpty());
        s.clock.advance(1ms);
        QCOMPARE(s.navigations, QStringList{expected});
        QCOMPARE(s.controller.isLoading(), keptSession);
        QCOMPARE(s.controller.signedIn(), keptSession);
    }

    void signInRedirectsAtOnce()
    {
        Session s;
        s.startOnSignInScreen();
        await(s.controller.runLogin(QStringLiteral("ada@example.com"), QStringLiteral("secret1")));
        QCOMPARE(s.clock.requestedDelays().last(), 0ms);
        s.clock.advance(0ms);
        QCOMPARE(s.navigations, QStringList{kToHome});
        QCOMPARE(s.snackTitles(SnackBars::Success),
                 QStringList{QStringLiteral("Successfully logged in as ada@example.com")});
        QVERIFY(s.controller.isLoading());
        QCOMPARE(s.controller.userEmail(), QStringLiteral("ada@example.com"));
    }

    void signOutRedirectsAtOnce()
    {
        Session s;
        s.startOnSignInScreen();
        await(s.controller.runLogin(QStringLiteral("ada@example.com"), QStringLiteral("secret1")));
        s.clock.advance(0ms);
        s.navigations.clear();
        await(s.controller.runSignOut());
        QCOMPARE(s.clock.requestedDelays().last(), 0ms);
        s.clock.advance(0ms);
        QCOMPARE(s.navigations, QStringList{kToSignIn});
        QVERIFY(!s.controller.isLoading());
        QVERIFY(!s.controller.signedIn());
        // Signing in again after a sign-out that cleared the flag is immediate too.
        s.navigations.clear();
        await(s.controller.runLogin(QStringLiteral("ada@example.com"), QStringLiteral("secret1")));
        s.clock.advance(0ms);
        QCOMPARE(s.navigations, QStringList{kToHome});
    }

    void twoChangesInsideTheDelayNavigateTwiceInOrder()
    {
        Session s;
        s.controller.onReady();
        QTRY_COMPARE(s.clock.pendingTimers(), 1); // signed out, at 0 ms
        s.clock.advance(500ms);
        // A sign-in the user did not start here (another window of the service): the delay holds.
        await(s.auth.signInWithEmail(QStringLiteral("ada@example.com"), QStringLiteral("secret1")));
        // The profile is checked first (and stored, as there was none), then the redirect starts.
        QTRY_COMPARE(s.clock.pendingTimers(), 2);
        QVERIFY(s.store.fieldsAt(paths::user(s.auth.accounts().value(QStringLiteral("ada@example.com")).uid)));
        s.clock.advance(1500ms);
        QCOMPARE(s.navigations, QStringList{kToSignIn});
        s.clock.advance(500ms);
        QCOMPARE(s.navigations, (QStringList{kToSignIn, kToHome}));
    }

    void failedSignInLeavesTheScreen_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("scriptedCode");
        QTest::newRow("wrong password") << "ada@example.com"
                                        << "wrong"
                                        << "";
        QTest::newRow("unknown address") << "bob@example.com"
                                         << "secret1"
                                         << "";
        QTest::newRow("empty fields") << ""
                                      << ""
                                      << "";
        QTest::newRow("network down") << "ada@example.com"
                                      << "secret1"
                                      << "NETWORK_ERROR";
    }
    void failedSignInLeavesTheScreen()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, scriptedCode);
        Session s;
        s.startOnSignInScreen();
        if (!scriptedCode.isEmpty())
            s.auth.failNext(QStringLiteral("signIn"), scriptedCode);
        await(s.controller.runLogin(email, password));
        s.clock.advance(5000ms);
        QCOMPARE(s.snackTitles(SnackBars::Error), QStringList{QStringLiteral("Login Failed")});
        QVERIFY(s.snackTitles(SnackBars::Success).isEmpty());
        QVERIFY(s.navigations.isEmpty());
        QVERIFY(!s.controller.signedIn());
        // The attempt still counts as a sign-in under way.
        QVERIFY(s.controller.isLoading());
    }

    void registerWritesTheUserDocument()
    {
        Session s;
        s.startOnSignInScreen();
        await(s.controller.runRegisterUser(QStringLiteral("new@example.com"), QStringLiteral("  Grace"),
                                           QStringLiteral("pw")));
        const QString uid = s.auth.accounts().value(QStringLiteral("new@example.com")).uid;
        QVERIFY(!uid.isEmpty());
        const auto stored = s.store.fieldsAt(paths::user(uid));
        QVERIFY(stored);
        QCOMPARE(*stored, (Fields{{"name", "  Grace"},
                                  {"profilePhoto", ""},
                                  {"email", "new@example.com"},
                                  {"uid", uid},
                                  {"noOfProjects", 0}}));
        QCOMPARE(s.snackTitles(SnackBars::Success), QStringList{QStringLiteral("Successfully logged in")});
        s.clock.advance(0ms);
        QCOMPARE(s.navigations, QStringList{kToHome});
    }

    void registerFailures_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accountLeft");
        QTest::newRow("address taken") << "ada@example.com"
                                       << "Name"
                                       << "pw" << true;
        QTest::newRow("empty password") << "new@example.com"
                                        << "Name"
                                        << "" << false;
        // UTF-8 cannot hold half a surrogate pair: the name would be stored as another character.
        QTest::newRow("name with a lone surrogate")
            << "new@example.com" << (QStringLiteral("Gr") + QChar(0xD800) + QStringLiteral("ce")) << "pw" << false;
    }
    void registerFailures()
    {
        QFETCH(QString, email);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accountLeft);
        Session s;
        s.startOnSignInScreen();
        await(s.controller.runRegisterUser(email, name, password));
        s.clock.advance(5000ms);
        QCOMPARE(s.snackTitles(SnackBars::Error), QStringList{QStringLiteral("Account Creation Failed")});
        QVERIFY(s.snackTitles(SnackBars::Success).isEmpty());
        QCOMPARE(s.auth.accounts().contains(email), accountLeft);
        QVERIFY(s.navigations.isEmpty());
        QVERIFY(!s.controller.signedIn());
    }

    // The account is removed again when its profile cannot be stored, and the address is free.
    void registerWhoseDocumentWriteFailsIsUndone_data()
    {
        QTest::addColumn<bool>("removalFails");
        QTest::newRow("account removed") << false;
        QTest::newRow("removal fails too") << true;
    }
    void registerWhoseDocumentWriteFailsIsUndone()
    {
        QFETCH(bool, removalFails);
        Session s;
        s.startOnSignInScreen();
        s.store.failNext(QStringLiteral("set"));
        if (removalFails)
            s.auth.failNext(QStringLiteral("delete"), QStringLiteral("NETWORK_ERROR"));
        await(s.controller.runRegisterUser(QStringLiteral("new@example.com"), QStringLiteral("Grace"),
                                           QStringLiteral("pw")));
        s.clock.advance(5000ms);
        QCOMPARE(s.snackTitles(SnackBars::Error), QStringList{QStringLiteral("Account Creation Failed")});
        QVERIFY(s.snackTitles(SnackBars::Success).isEmpty());
        QVERIFY(s.navigations.isEmpty());
        QVERIFY(!s.controller.signedIn());
        QVERIFY(!s.auth.currentUser());
        QCOMPARE(s.auth.accounts().contains(QStringLiteral("new@example.com")), removalFails);
        if (removalFails) {
            // The account stayed: the next sign-in gives it the profile it lacks.
            const QString uid = s.auth.accounts().value(QStringLiteral("new@example.com")).uid;
            await(s.controller.runLogin(QStringLiteral("new@example.com"), QStringLiteral("pw")));
            QCOMPARE(*s.store.fieldsAt(paths::user(uid)), (Fields{{"name", "new"},
                                                                  {"profilePhoto", ""},
                                                                  {"email", "new@example.com"},
                                                                  {"uid", uid},
                                                                  {"noOfProjects", 0}}));
        } else {
            await(s.controller.runRegisterUser(QStringLiteral("new@example.com"), QStringLiteral("Grace"),
                                               QStringLiteral("pw")));
            const QString uid = s.auth.accounts().value(QStringLiteral("new@example.com")).uid;
            QCOMPARE(s.store.fieldsAt(paths::user(uid))->value(QStringLiteral("name")),
                     std::optional<Value>(QStringLiteral("Grace")));
        }
        s.clock.advance(0ms);
        QCOMPARE(s.navigations, QStringList{kToHome});
    }

    // The home screen opens only once the user document is stored: it reads the profile at once.
    void redirectWaitsForTheDocumentWrite()
    {
        Session s;
        s.startOnSignInScreen();
        s.store.holdWrites(true);
        auto signUp = s.controller.runRegisterUser(QStringLiteral("new@example.com"), QStringLiteral("Grace"),
                                                   QStringLiteral("pw"));
        QTRY_COMPARE(s.store.heldWrites(), 1);
        QVERIFY(s.auth.currentUser()); // the service already reports the new account signed in
        QVERIFY(!s.controller.signedIn());
        QCOMPARE(s.clock.pendingTimers(), 0);
        s.store.releaseWrite(0);
        await(std::move(signUp));
        QVERIFY(s.store.fieldsAt(paths::user(s.auth.currentUser()->uid)));
        QVERIFY(s.controller.signedIn());
        QCOMPARE(s.clock.pendingTimers(), 1);
        s.clock.advance(0ms);
        QCOMPARE(s.navigations, QStringList{kToHome});
    }

    // A sign-in to an account without a user document (its sign-up stopped before the write)
    // stores the document from what the account knows before the home screen opens.
    void signInCompletesAMissingDocument_data()
    {
        QTest::addColumn<bool>("keptSession");
        QTest::addColumn<bool>("writeFails");
        QTest::newRow("e-mail sign-in") << false << false;
        QTest::newRow("kept session at start") << true << false;
        QTest::newRow("e-mail sign-in, write fails") << false << true;
        QTest::newRow("kept session at start, write fails") << true << true;
    }
    void signInCompletesAMissingDocument()
    {
        QFETCH(bool, keptSession);
        QFETCH(bool, writeFails);
        Session s;
        const QString uid = s.auth.accounts().value(QStringLiteral("ada@example.com")).uid;
        if (writeFails)
            s.store.failNext(QStringLiteral("set"));
        if (keptSession) {
            s.auth.keepSession({uid, QStringLiteral("ada@example.com"), QStringLiteral("Ada")});
            s.controller.onReady();
            QTRY_COMPARE(s.clock.pendingTimers(), 1);
            s.clock.advance(AuthController::kStartDelay);
        } else {
            s.startOnSignInScreen();
            await(s.controller.runLogin(QStringLiteral("ada@example.com"), QStringLiteral("secret1")));
            s.clock.advance(0ms);
        }
        const auto stored = s.store.fieldsAt(paths::user(uid));
        if (writeFails) {
            // Signed out again rather than shown home without a profile.
            QVERIFY(!stored);
            QVERIFY(!s.controller.signedIn());
            QVERIFY(!s.auth.currentUser());
            QVERIFY(!s.navigations.contains(kToHome));
            QCOMPARE(s.snackTitles(SnackBars::Error),
                     keptSession ? QStringList{} : QStringList{QStringLiteral("Login Failed")});
        } else {
            QVERIFY(stored);
            QCOMPARE(*stored, (Fields{{"name", "Ada"},
                                      {"profilePhoto", ""},
                                      {"email", "ada@example.com"},
                                      {"uid", uid},
                                      {"noOfProjects", 0}}));
            QCOMPARE(s.navigations, QStringList{kToHome});
        }
    }

    // A stored profile is left as it is: the check only fills a gap.
    void signInKeepsAStoredDocument()
    {
        Session s;
        const QString uid = s.auth.accounts().value(QStringLiteral("ada@example.com")).uid;
        const Fields profile{{"name", "Typed"},
                             {"profilePhoto", "p.png"},
                             {"email", "ada@example.com"},
                             {"uid", uid},
                             {"noOfProjects", 4}};
        s.store.put(paths::user(uid), profile);
        s.startOnSignInScreen();
        s.store.failNext(QStringLiteral("set")); // a write would fail the sign-in
        await(s.controller.runLogin(QStringLiteral("ada@example.com"), QStringLiteral("secret1")));
        s.clock.advance(0ms);
        QCOMPARE(*s.store.fieldsAt(paths::user(uid)), profile);
        QCOMPARE(s.navigations, QStringList{kToHome});
    }

    void googleSignIn_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("failure"); // "", "signIn", "write", "browser"
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("written");
        using O = orbel::test::FakeGoogleConsent::Outcome;
        QTest::newRow("consented") << int(O::Token) << ""
                                   << "" << true;
        QTest::newRow("refused in the browser") << int(O::Refused) << ""
                                                << "" << false;
        QTest::newRow("code exchange fails") << int(O::ExchangeFails) << ""
                                             << "Login Failed" << false;
        QTest::newRow("credential sign-in fails") << int(O::Token) << "signIn"
                                                  << "Login Failed" << false;
        QTest::newRow("document write fails") << int(O::Token) << "write"
                                              << "Login Failed" << false;
        QTest::newRow("no browser") << int(O::Token) << "browser"
                                    << "" << false;
    }
    void googleSignIn()
    {
        QFETCH(int, outcome);
        QFETCH(QString, failure);
        QFETCH(QString, error);
        QFETCH(bool, written);
        Session s(true);
        orbel::test::FakeGoogleConsent consent;
        consent.outcome = orbel::test::FakeGoogleConsent::Outcome(outcome);
        s.controller.setGoogleConsent(&consent);
        QList<QUrl> opened;
        s.controller.setBrowserOpener([&](const QUrl &url) {
            opened.append(url);
            return failure != QLatin1String("browser");
        });
        const AuthUser google{QStringLiteral("g-1"), QStringLiteral("lin@example.com"), QStringLiteral("Lin Google")};
        s.auth.addGoogleToken(failure == QLatin1String("signIn") ? QStringLiteral("other") : consent.token, google);
        if (failure == QLatin1String("write"))
            s.store.failNext(QStringLiteral("set"));
        // What the user typed at sign-up earlier, and a project count kept since.
        const Fields earlier{{"name", "Typed Name"},
                             {"profilePhoto", "p.png"},
                             {"email", "lin@example.com"},
                             {"uid", "g-1"},
                             {"noOfProjects", 3}};
        s.store.put(paths::user(google.uid), earlier);
        s.startOnSignInScreen();

        bool threw = false;
        try {
            await(s.controller.runGoogleLogin());
        } catch (...) {
            threw = true;
        }
        QVERIFY(!threw);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(s.snackTitles(SnackBars::Error), error.isEmpty() ? QStringList{} : QStringList{error});
        QCOMPARE(s.snackTitles(SnackBars::Success),
                 written ? QStringList{QStringLiteral("Successfully logged in")} : QStringList{});
        const Fields replaced{{"name", "Lin Google"},
                              {"profilePhoto", ""},
                              {"email", "lin@example.com"},
                              {"uid", "g-1"},
                              {"noOfProjects", 0}};
        QCOMPARE(*s.store.fieldsAt(paths::user(google.uid)), written ? replaced : earlier);
        s.clock.advance(0ms);
        // A failed document write signs the user out again: nobody reaches home without a profile.
        QCOMPARE(s.navigations, written ? QStringList{kToHome} : QStringList{});
        QCOMPARE(s.controller.signedIn(), written);
        QCOMPARE(s.auth.currentUser().has_value(), written);
    }

    void googleSignInNeedsTheCloud()
    {
        Session s(false);
        orbel::test::FakeGoogleConsent consent;
        s.controller.setGoogleConsent(&consent);
        s.startOnSignInScreen();
        await(s.controller.runGoogleLogin());
        QVERIFY(consent.openedPages.isEmpty());
        QCOMPARE(s.snackTitles(SnackBars::Error),
                 QStringList{QStringLiteral("Google sign-in needs a cloud workspace")});
        QVERIFY(s.navigations.isEmpty());
    }

    void passwordReset_data()
    {
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("scriptedCode");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("error");
        const QString sentToAda =
            QStringLiteral("If an account exists for ada@example.com, a password reset e-mail is on its way");
        const QString sentToBob =
            QStringLiteral("If an account exists for bob@example.com, a password reset e-mail is on its way");
        // Whether the address has an account does not show.
        QTest::newRow("cloud, known address") << true << "ada@example.com"
                                              << "" << sentToAda << "";
        QTest::newRow("cloud, unknown address") << true << "bob@example.com"
                                                << "" << sentToBob << "";
        QTest::newRow("cloud, disabled account") << true << "ada@example.com"
                                                 << "USER_DISABLED" << sentToAda << "";
        QTest::newRow("cloud, malformed address") << true << "ada@"
                                                  << "INVALID_EMAIL"
                                                  << ""
                                                  << "Password Reset Failed";
        QTest::newRow("cloud, network down") << true << "ada@example.com"
                                             << "NETWORK_ERROR"
                                             << ""
                                             << "Password Reset Failed";
        QTest::newRow("local workspace") << false << "ada@example.com"
                                         << ""
                                         << ""
                                         << "Password reset needs a cloud workspace";
    }
    void passwordReset()
    {
        QFETCH(bool, cloud);
        QFETCH(QString, email);
        QFETCH(QString, scriptedCode);
        QFETCH(QString, success);
        QFETCH(QString, error);
        Session s(cloud);
        if (!scriptedCode.isEmpty())
            s.auth.failNext(QStringLiteral("reset"), scriptedCode);
        await(s.controller.runResetPassword(email));
        QCOMPARE(s.snackTitles(SnackBars::Success), success.isEmpty() ? QStringList{} : QStringList{success});
        QCOMPARE(s.snackTitles(SnackBars::Error), error.isEmpty() ? QStringList{} : QStringList{error});
    }

    void failedSignOutIsReported()
    {
        Session s;
        s.startOnSignInScreen();
        await(s.controller.runLogin(QStringLiteral("ada@example.com"), QStringLiteral("secret1")));
        s.clock.advance(0ms);
        s.navigations.clear();
        s.auth.failNext(QStringLiteral("signOut"), QStringLiteral("NETWORK_ERROR"));
        await(s.controller.runSignOut());
        s.clock.advance(5000ms);
        QVERIFY(s.navigations.isEmpty());
        QVERIFY(s.controller.signedIn());
        QCOMPARE(s.snackTitles(SnackBars::Error),
                 QStringList{QStringLiteral("Something went wrong, Please try again")});
    }
};

QTEST_GUILESS_MAIN(TestAuthController)
#include "test_auth_controller.moc"
