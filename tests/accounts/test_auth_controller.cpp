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
        QObject::connect(&navigator, &Navigator::pushRequested, [this](const QString &page, const QVariantMap &) {
            navigations.append(QStringLiteral("push ") + page);
        });
        QObject::connect(&navigator, &Navigator::replaceAllRequested, [this](const QString &page, const QVariantMap &) {
            navigations.append(QStringLiteral("replaceAll ") + page);
        });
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

    QStringList snackTitles(SnackBars::Kind kind) const
    {
        QStringList out;
        for (const auto &s : snackBars.history())
            if (s.kind == kind)
                out.append(s.title);
        return out;
    }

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
        QCOMPARE(s.clock.pendingTimers(), 2);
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
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<bool>("accountLeft");
        QTest::newRow("address taken") << "ada@example.com"
                                       << "pw" << false << true;
        QTest::newRow("empty password") << "new@example.com"
                                        << "" << false << false;
        QTest::newRow("document write fails") << "new@example.com"
                                              << "pw" << true << true;
    }
    void registerFailures()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, storeFails);
        QFETCH(bool, accountLeft);
        Session s;
        s.startOnSignInScreen();
        if (storeFails)
            s.store.failNext(QStringLiteral("set"));
        await(s.controller.runRegisterUser(email, QStringLiteral("Name"), password));
        QCOMPARE(s.snackTitles(SnackBars::Error), QStringList{QStringLiteral("Account Creation Failed")});
        QVERIFY(s.snackTitles(SnackBars::Success).isEmpty());
        QCOMPARE(s.auth.accounts().contains(email), accountLeft);
        if (storeFails)
            QVERIFY(!s.store.fieldsAt(paths::user(s.auth.accounts().value(email).uid)));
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
        const bool signedIn = failure != QLatin1String("signIn")
                              && outcome == int(orbel::test::FakeGoogleConsent::Outcome::Token)
                              && failure != QLatin1String("browser");
        QCOMPARE(s.navigations, signedIn ? QStringList{kToHome} : QStringList{});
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
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("error");
        QTest::newRow("cloud, known address") << true << "ada@example.com"
                                              << "Password reset e-mail sent to ada@example.com"
                                              << "";
        QTest::newRow("cloud, unknown address") << true << "bob@example.com"
                                                << ""
                                                << "Password Reset Failed";
        QTest::newRow("local workspace") << false << "ada@example.com"
                                         << ""
                                         << "Password reset needs a cloud workspace";
    }
    void passwordReset()
    {
        QFETCH(bool, cloud);
        QFETCH(QString, email);
        QFETCH(QString, success);
        QFETCH(QString, error);
        Session s(cloud);
        await(s.controller.runResetPassword(email));
        QCOMPARE(s.snackTitles(SnackBars::Success), success.isEmpty() ? QStringList{} : QStringList{success});
        QCOMPARE(s.snackTitles(SnackBars::Error), error.isEmpty() ? QStringList{} : QStringList{error});
        QCOMPARE(s.auth.resetRequests(), success.isEmpty() ? QStringList{} : QStringList{email});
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
