#pragma once

#include "app_driver.h"

#include "backend/store/document_store.h"
#include "controllers/accounts/auth_controller.h"
#include "model/paths.h"
#include "support/await.h"

#include <QElapsedTimer>
#include <QTest>

namespace orbel::test {

// The redirect after a sign-in or sign-out the user started must not wait for the start delay:
// the screen has to change well inside it, counted from the moment the account service reports
// the new state.
inline constexpr int kWellInsideStartDelayMs = 1500;
static_assert(kWellInsideStartDelayMs < AuthController::kStartDelay.count());

// Waits for the account service to report a change, then for the stack to become `expected`
// well inside the start delay.
inline void expectImmediateRedirect(AppDriver &app, const int &stateChanges, int before, const QStringList &expected)
{
    QTRY_VERIFY_WITH_TIMEOUT(stateChanges > before, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(app.stack(), expected, kWellInsideStartDelayMs);
}

inline void signOutFromTheDrawer(AppDriver &app, const int &stateChanges)
{
    QTRY_VERIFY(app.item(QStringLiteral("initialBadge")));
    app.click(QStringLiteral("initialBadge"));
    // Wait until the drawer has slid fully in, so the click lands on the control.
    QTRY_VERIFY(app.drawerOpened(QStringLiteral("endDrawer")));
    QTRY_VERIFY(app.item(QStringLiteral("logoutButton")));
    const int before = stateChanges;
    app.click(QStringLiteral("logoutButton"));
    expectImmediateRedirect(app, stateChanges, before, {QStringLiteral("AuthScreen")});
}

// From the sign-in screen: creates the account and waits for the home screen.
inline void signUp(AppDriver &app, const int &stateChanges, const QString &name, const QString &email,
                   const QString &password)
{
    QTRY_VERIFY(app.item(QStringLiteral("toSignupButton")));
    app.click(QStringLiteral("toSignupButton"));
    QTRY_VERIFY(app.item(QStringLiteral("signupBox")));
    app.type(QStringLiteral("signupName"), name);
    app.type(QStringLiteral("signupEmail"), email);
    app.type(QStringLiteral("signupPassword"), password);
    app.type(QStringLiteral("signupConfirm"), password);
    const int before = stateChanges;
    app.click(QStringLiteral("signupButton"));
    expectImmediateRedirect(app, stateChanges, before,
                            {QStringLiteral("AuthScreen"), QStringLiteral("RecentProjects")});
    QTRY_VERIFY(app.snackTitles().contains(QStringLiteral("Successfully logged in")));
}

inline void signIn(AppDriver &app, const QString &email, const QString &password)
{
    QTRY_VERIFY(app.item(QStringLiteral("loginEmail")));
    app.type(QStringLiteral("loginEmail"), email);
    app.type(QStringLiteral("loginPassword"), password);
    app.click(QStringLiteral("loginButton"));
}

// From start to the sign-in screen, sign-up, home, sign-out, sign-in, sign-out, and a wrong password.
inline void runAccountJourney(AppDriver &app, const QString &email, const QString &password)
{
    QVERIFY(app.window());
    int stateChanges = 0;
    QObject::connect(app.context().auth.get(), &AuthService::stateChanged, [&stateChanges] { ++stateChanges; });

    QCOMPARE(app.stack(), QStringList{QStringLiteral("SplashScreen")});
    QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);

    // Sign up: the name keeps its leading spaces.
    const QString name = QStringLiteral("  Ada Lovelace");
    signUp(app, stateChanges, name, email, password);
    if (QTest::currentTestFailed())
        return;
    int before = stateChanges;
    const QString uid = app.session()->userId();
    QVERIFY(!uid.isEmpty());
    const Document stored = await(app.context().store->get(paths::user(uid)));
    QCOMPARE(stored.string(QStringLiteral("name")), name);
    QCOMPARE(stored.string(QStringLiteral("email")), email);
    QTRY_VERIFY(app.item(QStringLiteral("RecentProjects")));
    // The app bar's badge shows the first character of the stored name, as typed.
    QTRY_COMPARE(app.item(QStringLiteral("initialText"))->property("text").toString(), name.left(1).toUpper());

    signOutFromTheDrawer(app, stateChanges);
    if (QTest::currentTestFailed())
        return;

    before = stateChanges;
    signIn(app, email, password);
    if (QTest::currentTestFailed())
        return;
    expectImmediateRedirect(app, stateChanges, before,
                            {QStringLiteral("AuthScreen"), QStringLiteral("RecentProjects")});
    QTRY_VERIFY(app.snackTitles().contains(QStringLiteral("Successfully logged in as ") + email));

    signOutFromTheDrawer(app, stateChanges);
    if (QTest::currentTestFailed())
        return;

    // A wrong password: "Login Failed" shows and the sign-in screen stays as it was.
    const auto shownBefore = app.snackTitles().size();
    signIn(app, email, password + QStringLiteral("-wrong"));
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(app.snackTitles().size(), shownBefore + 1, 20000);
    QCOMPARE(app.snackTitles().last(), QStringLiteral("Login Failed"));
    QCOMPARE(app.context().snackBars.history().last().kind, SnackBars::Error);
    QTRY_VERIFY(app.item(QStringLiteral("snackBarTitle")));
    QCOMPARE(app.item(QStringLiteral("snackBarTitle"))->property("text").toString(), QStringLiteral("Login Failed"));
    QCOMPARE(app.stack(), QStringList{QStringLiteral("AuthScreen")});
    QVERIFY(app.item(QStringLiteral("loginBox")));
    QCOMPARE(app.item(QStringLiteral("loginEmail"))
                 ->findChild<QObject *>(QStringLiteral("popUpField"))
                 ->property("text")
                 .toString(),
             email);
    QVERIFY(!app.session()->signedIn());
}

} // namespace orbel::test
