#include "controllers/accounts/auth_controller.h"
#include "controllers/accounts/auth_screen_state.h"
#include "controllers/accounts/input_validator.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "support/fake_auth_service.h"
#include "support/fake_document_store.h"

#include <QSignalSpy>
#include <QTest>

using namespace orbel;

namespace {

// The sign-in screen's state on a session over in-memory services.
struct Screen {
    explicit Screen(bool cloud = false) : auth(cloud), validator(snackBars), session(auth, store, navigator, snackBars)
    {
        state.setSession(&session);
        state.setValidator(&validator);
    }

    QStringList validationMessages() const
    {
        QStringList out;
        for (const auto &s : snackBars.history())
            if (s.kind == SnackBars::Validation)
                out.append(s.title + QStringLiteral(": ") + s.message);
        return out;
    }

    orbel::test::FakeAuthService auth;
    orbel::test::FakeDocumentStore store;
    Navigator navigator;
    SnackBars snackBars;
    InputValidator validator;
    AuthController session;
    AuthScreenState state;
};

} // namespace

class TestAuthScreenState : public QObject {
    Q_OBJECT
private slots:
    // The screen starts on the sign-in box; the links and outlined buttons move between boxes.
    void boxesFollowTheLinks()
    {
        Screen s;
        QSignalSpy changed(&s.state, &AuthScreenState::boxChanged);
        QCOMPARE(s.state.currentBox(), QStringLiteral("login"));
        QVERIFY(s.state.showLogin());
        QVERIFY(!s.state.showSignup());

        s.state.showSignupBox();
        QCOMPARE(s.state.currentBox(), QStringLiteral("signup"));
        QVERIFY(!s.state.showLogin());
        QVERIFY(s.state.showSignup());

        s.state.showLoginBox();
        s.state.showResetBox();
        QCOMPARE(s.state.currentBox(), QStringLiteral("reset"));
        QVERIFY(!s.state.showLogin());
        QVERIFY(!s.state.showSignup());

        s.state.showResetBox();
        QCOMPARE(changed.count(), 3); // the same box again is no change
        s.state.showLoginBox();
        QCOMPARE(s.state.currentBox(), QStringLiteral("login"));
    }

    // Checks in order, stopping at the first that fails; each failure shows only its own message.
    void signUpStopsAtTheFirstFailedCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("all empty: the name first") << "" << "" << "a" << "b" << "Error: Name is empty";
        QTest::newRow("name of spaces") << "   " << "x@example.com" << "a" << "a" << "Error: Name is empty";
        QTest::newRow("address of spaces") << "Ada" << " \t" << "a" << "b" << "Error: Email is empty";
        QTest::newRow("passwords differ") << "Ada" << "x@example.com" << "one" << "two"
                                          << "Error: Confirm Password do not match";
        // clang-format on
    }
    void signUpStopsAtTheFirstFailedCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        Screen s;
        QVERIFY(!s.state.signUp(name, email, password, confirmation));
        QCOMPARE(s.validationMessages(), QStringList{message});
        QTest::qWait(20);
        QVERIFY(s.auth.accounts().isEmpty());
    }

    // The account gets the trimmed address and password; the name is stored as typed.
    void signUpMakesTheAccountWithTrimmedAddressAndPassword()
    {
        Screen s;
        QVERIFY(s.state.signUp(QStringLiteral("  Ada Lovelace"), QStringLiteral("  ada@example.com "),
                               QStringLiteral(" engine "), QStringLiteral("engine")));
        QVERIFY(s.validationMessages().isEmpty());
        QTRY_VERIFY(s.auth.accounts().contains(QStringLiteral("ada@example.com")));
        const auto account = s.auth.accounts().value(QStringLiteral("ada@example.com"));
        QCOMPARE(account.password, QStringLiteral("engine"));
        QTRY_VERIFY(s.store.fieldsAt(paths::user(account.uid)));
        QCOMPARE(s.store.fieldsAt(paths::user(account.uid))->value(QStringLiteral("name"))->toString(),
                 QStringLiteral("  Ada Lovelace"));
    }

    // "Login Now" sends what was typed without outer spaces, and checks nothing itself.
    void logInTrimsAndDoesNotCheck()
    {
        Screen s;
        s.auth.addAccount(QStringLiteral("ada@example.com"), QStringLiteral("secret1"));
        s.session.onReady();
        s.state.logIn(QStringLiteral(" ada@example.com\t"), QStringLiteral(" secret1 "));
        QTRY_VERIFY(s.session.signedIn());
        s.state.logIn(QString(), QString());
        QVERIFY(s.validationMessages().isEmpty());
    }

    // On the cloud, where a reset e-mail exists.
    void resetPasswordTrimsTheAddress()
    {
        Screen s(true);
        s.auth.addAccount(QStringLiteral("ada@example.com"), QStringLiteral("secret1"));
        s.state.resetPassword(QStringLiteral("  ada@example.com "));
        QTRY_COMPARE(s.auth.resetRequests(), QStringList{QStringLiteral("ada@example.com")});
    }
};

QTEST_MAIN(TestAuthScreenState)
#include "test_auth_screen_state.moc"
