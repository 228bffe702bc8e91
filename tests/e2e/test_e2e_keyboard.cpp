#include "account_journey.h"
#include "controllers/accounts/auth_controller.h"
#include "route_steps.h"
#include "support/workspace_seed.h"
#include "ui/keys/shortcut_sheet.h"

#include <QDir>
#include <QSet>
#include <QTest>

#include <functional>

using namespace orbel;
using test::AppDriver;

namespace {

QQuickItem *focused(AppDriver &app)
{
    return app.window()->activeFocusItem();
}

// Whether the focused item is the item of that name or lies inside it.
bool focusIn(AppDriver &app, const QString &objectName)
{
    for (QQuickItem *item = focused(app); item; item = item->parentItem())
        if (item->objectName() == objectName)
            return true;
    return false;
}

QObject *ringTracker(AppDriver &app)
{
    auto *ring = app.window()->findChild<QQuickItem *>(QStringLiteral("focusRing"));
    return ring ? ring->property("tracker").value<QObject *>() : nullptr;
}

void press(AppDriver &app, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(app.window(), key, modifiers);
}

void typeKeys(AppDriver &app, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(app.window(), c.toLatin1());
}

// Presses Tab until `reached` holds, at most `limit` times.
bool tabUntil(AppDriver &app, const std::function<bool()> &reached, int limit = 80)
{
    for (int i = 0; i < limit; ++i) {
        if (reached())
            return true;
        press(app, Qt::Key_Tab);
    }
    return reached();
}

// Presses Tab until focus is on the item of that name (or inside it), at most `limit` times.
bool tabTo(AppDriver &app, const QString &objectName, int limit = 80)
{
    return tabUntil(
        app, [&] { return focusIn(app, objectName); }, limit);
}

// The task card of that title in the column of that status, or nullptr.
QQuickItem *cardIn(AppDriver &app, const QString &status, const QString &title)
{
    QQuickItem *list = app.item(QStringLiteral("taskList_") + status);
    for (QQuickItem *card : app.visibleItems(QStringLiteral("taskCard")))
        if (list && list->isAncestorOf(card) && card->property("taskTitle").toString() == title)
            return card;
    return nullptr;
}

// The titles of the cards the board shows, column by column ("todo: A, B | inProgress: ...").
QString boardShows(AppDriver &app)
{
    QStringList columns;
    for (const QString &status : {QStringLiteral("todo"), QStringLiteral("inProgress"), QStringLiteral("completed")}) {
        QQuickItem *list = app.item(QStringLiteral("taskList_") + status);
        QStringList titles;
        for (QQuickItem *card : app.visibleItems(QStringLiteral("taskCard")))
            if (list && list->isAncestorOf(card))
                titles.append(card->property("taskTitle").toString());
        titles.sort();
        columns.append(status + QStringLiteral(": ") + titles.join(QStringLiteral(", ")));
    }
    return columns.join(QStringLiteral(" | "));
}

QPoint middleOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The shortcuts sheet, opened with "?": it lists the program's shortcuts, each row read out
// as "keys: action", and Escape closes it, giving focus back.
void checkShortcutSheet(AppDriver &app, const QString &where)
{
    app.waitUntilSettled();
    QQuickItem *before = focused(app);
    QTest::keyClick(app.window(), '?');
    QTRY_VERIFY2(app.drawerOpened(QStringLiteral("shortcutsSheet")), qPrintable(where));
    const QList<keys::Shortcut> sheet = keys::shortcutSheet();
    QCOMPARE(app.visibleItems(QStringLiteral("shortcutKeys")).size(), sheet.size());
    for (const keys::Shortcut &s : sheet) {
        QQuickItem *row = app.item(QStringLiteral("shortcutRow_") + s.id);
        QVERIFY2(row, qPrintable(where + QStringLiteral(": no row for ") + s.id));
        const auto names = app.accessibleTree();
        const QString expected = s.keys + QStringLiteral(": ") + s.action;
        QVERIFY2(std::any_of(names.begin(), names.end(),
                             [&](const AppDriver::AccessibleNode &n) { return n.name == expected && !n.invisible; }),
                 qPrintable(where + QStringLiteral(": not read out: ") + expected));
    }
    // A second "?" opens no second sheet.
    QTest::keyClick(app.window(), '?');
    QCOMPARE(app.visibleItems(QStringLiteral("shortcutsSheet")).size(), 1);
    press(app, Qt::Key_Escape);
    QTRY_VERIFY2(!app.item(QStringLiteral("shortcutsSheet")), qPrintable(where));
    QCOMPARE(focused(app), before);
}

// The item's objectName path from the window, for a fault's line.
QString pathOf(QQuickItem *item)
{
    QStringList names;
    for (; item; item = item->parentItem())
        if (!item->objectName().isEmpty())
            names.prepend(item->objectName());
    return names.join(QLatin1Char('/'));
}

// Goes round the screen with Tab: at every stop the focus ring shows around the focused
// control, inside the window; focus comes back to where it started. Returns one line per fault.
QStringList ringFaultsAroundTheTabChain(AppDriver &app, const QString &where, int limit = 400)
{
    QStringList faults;
    QObject *tracker = ringTracker(app);
    if (!tracker)
        return {where + QStringLiteral(": no focus ring")};
    const QRectF window(QPointF(0, 0), QSizeF(app.window()->size()));
    QList<QQuickItem *> seen;
    for (int i = 0; i < limit; ++i) {
        press(app, Qt::Key_Tab);
        QQuickItem *item = focused(app);
        if (!seen.isEmpty() && item == seen.first()) {
            qInfo("%s: %d stops", qPrintable(where), int(seen.size()));
            if (qEnvironmentVariableIsSet("ORBEL_LIST_TAB_STOPS"))
                for (QQuickItem *stop : std::as_const(seen))
                    qInfo("  %s", qPrintable(pathOf(stop)));
            return faults;
        }
        if (seen.contains(item)) {
            faults.append(where + QStringLiteral(": Tab goes round without coming back to the start, at ")
                          + pathOf(item));
            return faults;
        }
        seen.append(item);
        const QRectF rect = tracker->property("rect").toRectF();
        if (!tracker->property("shown").toBool() || tracker->property("target").value<QQuickItem *>() != item)
            faults.append(where + QStringLiteral(": no ring on ") + pathOf(item));
        else if (!window.contains(rect))
            faults.append(where + QStringLiteral(": the ring lies outside the window on ") + pathOf(item));
    }
    faults.append(where + QStringLiteral(": Tab did not come round in %1 presses").arg(limit));
    return faults;
}

// A picture of the window in screenshots/ of the working folder, for people to look at.
void saveScreenshot(AppDriver &app, const QString &name)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    const QImage image = app.window()->grabWindow();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(QStringLiteral("screenshots/%1.png").arg(name)));
}

} // namespace

class TestE2eKeyboard : public QObject {
    Q_OBJECT
private slots:
    // Every line of the shortcuts sheet, done with the keys it names on the screens where it
    // works; a line added to the sheet without a step here fails the test.
    void everyShortcutOfTheSheet()
    {
        test::LocalAppWorkspace local;
        QVERIFY(local.isValid());
        AppContext &context = local.context;
        const auto ada = test::seedAccount(context, "Ada Lovelace", "ada@example.com", "analytical-engine");
        const auto bob = test::seedAccount(context, "Bob Ray", "bob@example.com", "difference-engine");
        test::SeededProject rig;
        rig.header = Fields{{"title", "Lens Rig"},
                            {"subtitle", "A test bench for the new optics"},
                            {"lead", ada.name},
                            {"copilot", bob.name}};
        rig.tasks = {Fields{{"taskTitle", "Mount the lens"},
                            {"phase", "3D Design"},
                            {"taskDescription", "Both sides"},
                            {"pilot", "@Ada Lovelace"},
                            {"copilot", "@Bob Ray"},
                            {"startDate", "2025/3/1"},
                            {"endDate", "2025/4/1"},
                            {"status", "todo"},
                            {"priorityLevel", 2}},
                     Fields{{"taskTitle", "Order screws"},
                            {"phase", "3D Design"},
                            {"taskDescription", "M3, forty"},
                            {"pilot", "@Ada Lovelace"},
                            {"copilot", ""},
                            {"startDate", "2025/3/1"},
                            {"endDate", "2025/3/9"},
                            {"status", "inProgress"},
                            {"priorityLevel", 1}}};
        const QString projectId = test::seedProject(context, {ada, bob}, rig);

        AppDriver app(context);
        QVERIFY(app.window());
        app.window()->resize(1600, 900);
        int stateChanges = 0;
        QObject::connect(context.auth.get(), &AuthService::stateChanged, [&stateChanges] { ++stateChanges; });
        QSet<QString> done;

        // The sign-in screen: Tab and Shift+Tab between the fields, Return in "Password".
        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);
        QTRY_VERIFY(app.item(QStringLiteral("loginEmail")));
        app.waitUntilSettled();
        app.type(QStringLiteral("loginEmail"), ada.email);
        press(app, Qt::Key_Tab);
        QVERIFY(focusIn(app, QStringLiteral("loginPassword")));
        press(app, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(focusIn(app, QStringLiteral("loginEmail")));
        press(app, Qt::Key_Tab);
        done.insert(QStringLiteral("tab"));
        typeKeys(app, ada.password);
        int before = stateChanges;
        press(app, Qt::Key_Return);
        test::expectImmediateRedirect(app, stateChanges, before,
                                      {QStringLiteral("AuthScreen"), QStringLiteral("RecentProjects")});
        done.insert(QStringLiteral("signIn"));
        test::expectPage(app, QStringLiteral("RecentProjects"));

        // The home screen: the sheet; Space on the badge opens the end drawer, Escape closes it
        // and focus is back on the badge.
        checkShortcutSheet(app, QStringLiteral("home screen"));
        if (QTest::currentTestFailed())
            return;
        done.insert(QStringLiteral("sheet"));
        QVERIFY(tabTo(app, QStringLiteral("initialBadge")));
        QQuickItem *badge = focused(app);
        press(app, Qt::Key_Space);
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("endDrawer")));
        QVERIFY(focusIn(app, QStringLiteral("logoutButton")));
        press(app, Qt::Key_Escape);
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("endDrawer")));
        QCOMPARE(focused(app), badge);
        done.insert(QStringLiteral("press"));

        // Signed out by keys: the drawer again, Space on "LOGOUT".
        press(app, Qt::Key_Space);
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("endDrawer")));
        before = stateChanges;
        press(app, Qt::Key_Space);
        test::expectImmediateRedirect(app, stateChanges, before, {QStringLiteral("AuthScreen")});
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));
        app.waitUntilSettled();

        // The reset box: Return does what "Proceed" does (on a local workspace, it says that a
        // reset needs the cloud).
        app.click(QStringLiteral("forgotPasswordLink"));
        QTRY_VERIFY(app.item(QStringLiteral("resetBox")));
        app.type(QStringLiteral("resetEmail"), ada.email);
        const qsizetype shown = app.snackTitles().size();
        press(app, Qt::Key_Return);
        QTRY_COMPARE(app.snackTitles().size(), shown + 1);
        QCOMPARE(app.snackTitles().last(), QStringLiteral("Password reset needs a cloud workspace"));
        done.insert(QStringLiteral("reset"));
        app.click(QStringLiteral("backButton"));
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));

        // The sign-up box: Return in "Confirm password" signs up.
        app.click(QStringLiteral("toSignupButton"));
        QTRY_VERIFY(app.item(QStringLiteral("signupBox")));
        app.type(QStringLiteral("signupName"), QStringLiteral("Cy Young"));
        app.type(QStringLiteral("signupEmail"), QStringLiteral("cy@example.com"));
        app.type(QStringLiteral("signupPassword"), QStringLiteral("jacquard-loom"));
        app.type(QStringLiteral("signupConfirm"), QStringLiteral("jacquard-loom"));
        before = stateChanges;
        press(app, Qt::Key_Return);
        test::expectImmediateRedirect(app, stateChanges, before,
                                      {QStringLiteral("AuthScreen"), QStringLiteral("RecentProjects")});
        QCOMPARE(app.session()->userEmail(), QStringLiteral("cy@example.com"));
        done.insert(QStringLiteral("signUp"));
        test::expectPage(app, QStringLiteral("RecentProjects"));
        test::signOutFromTheDrawer(app, stateChanges);

        // The dashboard: a comment of two lines sent with Return.
        test::signIn(app, ada.email, ada.password);
        test::expectPage(app, QStringLiteral("RecentProjects"), 20000);
        context.navigator.push(QStringLiteral("ProjectDashboard"), {{QStringLiteral("projectId"), projectId}});
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("dashboardBody")), 10000);
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        checkShortcutSheet(app, QStringLiteral("dashboard"));
        if (QTest::currentTestFailed())
            return;
        // In a text field "?" is text.
        app.type(QStringLiteral("commentInput"), QStringLiteral("Lens in?"));
        QVERIFY(!app.item(QStringLiteral("shortcutsSheet")));
        press(app, Qt::Key_Return, Qt::ShiftModifier);
        typeKeys(app, QStringLiteral("the cell"));
        QQuickItem *input = app.item(QStringLiteral("commentInput"));
        QCOMPARE(input->property("text").toString(), QStringLiteral("Lens in?\nthe cell"));
        done.insert(QStringLiteral("newLine"));
        press(app, Qt::Key_Return);
        const auto comments = [&] {
            QStringList texts;
            for (const auto &who : {ada, bob})
                for (const Document &d : test::await(context.store->list(paths::comments(who.uid, projectId))))
                    texts.append(d.string(QStringLiteral("comment")));
            return texts;
        };
        QTRY_COMPARE(comments(),
                     (QStringList{QStringLiteral("Lens in?\nthe cell"), QStringLiteral("Lens in?\nthe cell")}));
        QTRY_COMPARE(input->property("text").toString(), QString());
        // The keypad's Enter sends too.
        typeKeys(app, QStringLiteral("Glued"));
        press(app, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(comments().count(QStringLiteral("Glued")), 2);
        QTRY_COMPARE(input->property("text").toString(), QString());
        done.insert(QStringLiteral("send"));

        // The board's filter: "/" from a card goes to it and it narrows the columns as typed; a
        // "?" typed there is text; Escape empties it, keeping the focus, and closes nothing else.
        const QString wholeBoard = QStringLiteral("todo: Mount the lens | inProgress: Order screws | completed: ");
        QTRY_COMPARE(boardShows(app), wholeBoard);
        QVERIFY(tabTo(app, QStringLiteral("taskCardToggle")));
        QTest::keyClick(app.window(), '/');
        QVERIFY(focusIn(app, QStringLiteral("boardFilterField")));
        QQuickItem *filter = focused(app);
        typeKeys(app, QStringLiteral("screws?"));
        QCOMPARE(app.item(QStringLiteral("boardFilterField"))->property("text").toString(), QStringLiteral("screws?"));
        QVERIFY(!app.item(QStringLiteral("shortcutsSheet")));
        press(app, Qt::Key_Backspace);
        QTRY_COMPARE(boardShows(app), QStringLiteral("todo:  | inProgress: Order screws | completed: "));
        const QStringList stack = app.stack();
        press(app, Qt::Key_Escape);
        QCOMPARE(app.item(QStringLiteral("boardFilterField"))->property("text").toString(), QString());
        QTRY_COMPARE(boardShows(app), wholeBoard);
        QCOMPARE(focused(app), filter);
        // Empty, Escape leaves the field and the page as they are.
        press(app, Qt::Key_Escape);
        QCOMPARE(focused(app), filter);
        QCOMPARE(app.stack(), stack);
        QVERIFY(!app.anyPopupShown());
        // Ctrl+F from a card, then a pilot's name.
        QVERIFY(tabTo(app, QStringLiteral("taskCardToggle")));
        press(app, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(focused(app), filter);
        typeKeys(app, QStringLiteral("@bob"));
        QTRY_COMPARE(boardShows(app), QStringLiteral("todo: Mount the lens | inProgress:  | completed: "));
        done.insert(QStringLiteral("filter"));
        press(app, Qt::Key_Escape);
        QTRY_COMPARE(boardShows(app), wholeBoard);
        done.insert(QStringLiteral("clearFilter"));

        // The focused card to the next column and back, in every member's copy.
        const auto storedStatuses = [&](const QString &title) {
            QStringList out;
            for (const auto &who : {ada, bob})
                for (const Document &d : test::await(context.store->list(paths::tasks(who.uid, projectId))))
                    if (d.string(QStringLiteral("taskTitle")) == title)
                        out.append(d.string(QStringLiteral("status")));
            return out;
        };
        QVERIFY(tabUntil(app, [&] {
            QQuickItem *card = cardIn(app, QStringLiteral("todo"), QStringLiteral("Mount the lens"));
            return card && card->isAncestorOf(focused(app));
        }));
        press(app, Qt::Key_Right, Qt::ControlModifier);
        QTRY_COMPARE(boardShows(app),
                     QStringLiteral("todo:  | inProgress: Mount the lens, Order screws | completed: "));
        QTRY_COMPARE(storedStatuses(QStringLiteral("Mount the lens")), (QStringList{"inProgress", "inProgress"}));
        QTRY_VERIFY(
            cardIn(app, QStringLiteral("inProgress"), QStringLiteral("Mount the lens"))->isAncestorOf(focused(app)));
        app.waitUntilSettled();
        press(app, Qt::Key_Left, Qt::ControlModifier);
        QTRY_COMPARE(boardShows(app), wholeBoard);
        QTRY_COMPARE(storedStatuses(QStringLiteral("Mount the lens")), (QStringList{"todo", "todo"}));
        done.insert(QStringLiteral("moveCard"));

        // Escape while a card is dragged over another column: let go there, nothing moves.
        app.waitUntilSettled();
        const QPoint from = middleOf(cardIn(app, QStringLiteral("todo"), QStringLiteral("Mount the lens")));
        const QPoint to = middleOf(app.item(QStringLiteral("taskPanel_inProgress")));
        QTest::mousePress(app.window(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 20; ++i) {
            QTest::mouseMove(app.window(), from + (to - from) * i / 20);
            QTest::qWait(10);
        }
        QVERIFY(app.item(QStringLiteral("taskDragGhost")));
        QVERIFY(app.item(QStringLiteral("taskDropIndicator_inProgress")));
        press(app, Qt::Key_Escape);
        QVERIFY(!app.item(QStringLiteral("taskDragGhost")));
        QVERIFY(!app.item(QStringLiteral("taskDropIndicator_inProgress")));
        QTest::mouseRelease(app.window(), Qt::LeftButton, Qt::NoModifier, to);
        QTest::qWait(200);
        QCOMPARE(boardShows(app), wholeBoard);
        QCOMPARE(storedStatuses(QStringLiteral("Mount the lens")), (QStringList{"todo", "todo"}));
        done.insert(QStringLiteral("cancelDrag"));

        // A task deleted from its menu by keys comes back by Ctrl+Z, with the fields it had.
        const auto storedTasks = [&] {
            QList<QList<Document>> copies;
            for (const auto &who : {ada, bob})
                copies.append(test::await(context.store->list(paths::tasks(who.uid, projectId))));
            return copies;
        };
        const QList<QList<Document>> tasksBefore = storedTasks();
        QVERIFY(tabUntil(app, [&] {
            QQuickItem *card = cardIn(app, QStringLiteral("inProgress"), QStringLiteral("Order screws"));
            return card && card->isAncestorOf(focused(app));
        }));
        QQuickItem *screws = cardIn(app, QStringLiteral("inProgress"), QStringLiteral("Order screws"));
        press(app, Qt::Key_Space);
        QTRY_VERIFY(screws->property("expanded").toBool());
        app.waitUntilSettled();
        QVERIFY(tabTo(app, QStringLiteral("taskMenuButton")));
        QVERIFY(screws->isAncestorOf(focused(app)));
        press(app, Qt::Key_Space);
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("taskActionsMenu")));
        for (int i = 0; i < 8 && !focusIn(app, QStringLiteral("taskMenuEntry4")); ++i) // "Delete"
            press(app, Qt::Key_Down);
        QVERIFY(focusIn(app, QStringLiteral("taskMenuEntry4")));
        press(app, Qt::Key_Space);
        QTRY_COMPARE(boardShows(app), QStringLiteral("todo: Mount the lens | inProgress:  | completed: "));
        QTRY_VERIFY(storedStatuses(QStringLiteral("Order screws")).isEmpty());
        QTRY_VERIFY(app.item(QStringLiteral("snackBarAction")));
        QCOMPARE(app.item(QStringLiteral("snackBarTitle"))->property("text").toString(),
                 QStringLiteral("Task deleted"));
        QTRY_COMPARE(app.item(QStringLiteral("snackBar"))->property("progress").toReal(), 1.0);
        press(app, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(boardShows(app), wholeBoard);
        QTRY_COMPARE(storedTasks(), tasksBefore);
        QTRY_VERIFY(!app.item(QStringLiteral("snackBarAction")));
        done.insert(QStringLiteral("undo"));

        // The date picker of the add task form: a day on, a week on, a month on, a day and a
        // week back, then Return picks; Escape closes the form.
        test::useDashboardShortcut(app, QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("addNewTaskPopUp")));
        app.wheelIntoView(QStringLiteral("taskStartDateField"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskStartDateField"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("taskDatePicker")));
        QVERIFY(focusIn(app, QStringLiteral("datePickerGrid")));
        const QDate today = QDate::currentDate();
        press(app, Qt::Key_Right);
        press(app, Qt::Key_Down);
        done.insert(QStringLiteral("day"));
        done.insert(QStringLiteral("week"));
        press(app, Qt::Key_PageDown);
        press(app, Qt::Key_PageDown);
        press(app, Qt::Key_PageUp);
        done.insert(QStringLiteral("month"));
        press(app, Qt::Key_Up);
        press(app, Qt::Key_Left);
        press(app, Qt::Key_Right);
        const QDate expected = today.addDays(8).addMonths(2).addMonths(-1).addDays(-7);
        QCOMPARE(app.item(QStringLiteral("datePickerSelected"))->property("text").toString(),
                 QLocale(QLocale::English).toString(expected, QStringLiteral("ddd, MMM d, yyyy")));
        press(app, Qt::Key_Return);
        QTRY_VERIFY(!app.item(QStringLiteral("taskDatePicker")));
        QObject *form = app.item(QStringLiteral("addNewTaskPopUp"))->property("formState").value<QObject *>();
        QVERIFY(form);
        QCOMPARE(form->property("startDateController").toString(),
                 QStringLiteral("%1/%2/%3").arg(expected.year()).arg(expected.month()).arg(expected.day()));
        done.insert(QStringLiteral("pick"));
        press(app, Qt::Key_Escape);
        QTRY_VERIFY(!app.item(QStringLiteral("addNewTaskPopUp")));
        done.insert(QStringLiteral("escape"));

        // The timeline: Right and Left turn the pages, + and - zoom.
        test::useDashboardShortcut(app, QStringLiteral("timelineShortcut"));
        test::expectPage(app, QStringLiteral("Timeline"));
        QQuickItem *chart = app.item(QStringLiteral("ganttChartView"));
        QVERIFY(chart);
        checkShortcutSheet(app, QStringLiteral("timeline"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(chart->property("page").toInt(), 0);
        press(app, Qt::Key_Right);
        QTRY_VERIFY(!chart->property("turning").toBool() && chart->property("page").toInt() == 1);
        press(app, Qt::Key_Right);
        QTRY_VERIFY(!chart->property("turning").toBool() && chart->property("page").toInt() == 2);
        press(app, Qt::Key_Left);
        QTRY_VERIFY(!chart->property("turning").toBool() && chart->property("page").toInt() == 1);
        done.insert(QStringLiteral("page"));
        QCOMPARE(chart->property("zoom").toInt(), 12);
        QTest::keyClick(app.window(), '+');
        QCOMPARE(chart->property("zoom").toInt(), 9);
        QTest::keyClick(app.window(), '+');
        QCOMPARE(chart->property("zoom").toInt(), 5);
        QTest::keyClick(app.window(), '-');
        QCOMPARE(chart->property("zoom").toInt(), 9);
        done.insert(QStringLiteral("zoom"));

        // Back by keys: the dashboard takes the keys again.
        QVERIFY(tabTo(app, QStringLiteral("backArrow")));
        press(app, Qt::Key_Space);
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        // A sheet that goes with its page (a redirect while it is open) lets the next "?" open one.
        QTest::keyClick(app.window(), '?');
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("shortcutsSheet")));
        context.navigator.replaceAll(QStringLiteral("RecentProjects"));
        test::expectPage(app, QStringLiteral("RecentProjects"));
        QTRY_VERIFY(!app.item(QStringLiteral("shortcutsSheet")));
        QTest::keyClick(app.window(), '?');
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("shortcutsSheet")));
        press(app, Qt::Key_Escape);
        QTRY_VERIFY(!app.item(QStringLiteral("shortcutsSheet")));

        // The sheet in a window too low for it: the keys scroll its list.
        app.window()->resize(1280, 600);
        app.waitUntilSettled();
        QTest::keyClick(app.window(), '?');
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("shortcutsSheet")));
        QQuickItem *list = app.item(QStringLiteral("shortcutsList"));
        QVERIFY(list);
        const double end = list->property("contentHeight").toDouble() - list->height();
        QVERIFY2(end > 0, "the sheet fits: nothing to scroll");
        QCOMPARE(list->property("contentY").toDouble(), 0.0);
        press(app, Qt::Key_Down);
        QCOMPARE(list->property("contentY").toDouble(), std::min(40.0, end));
        press(app, Qt::Key_PageDown);
        press(app, Qt::Key_PageDown);
        press(app, Qt::Key_PageDown);
        QCOMPARE(list->property("contentY").toDouble(), end);
        press(app, Qt::Key_Up);
        press(app, Qt::Key_PageUp);
        press(app, Qt::Key_PageUp);
        press(app, Qt::Key_PageUp);
        QCOMPARE(list->property("contentY").toDouble(), 0.0);
        press(app, Qt::Key_Escape);
        QTRY_VERIFY(!app.item(QStringLiteral("shortcutsSheet")));
        done.insert(QStringLiteral("scrollSheet"));

        QStringList sheetIds;
        for (const keys::Shortcut &s : keys::shortcutSheet())
            sheetIds.append(s.id);
        QStringList doneIds(done.begin(), done.end());
        sheetIds.sort();
        doneIds.sort();
        QCOMPARE(doneIds, sheetIds);
    }

    // Tab round every screen and dialog: the ring shows at every stop.
    void aRingAtEveryStopOfTab()
    {
        test::LocalAppWorkspace local;
        QVERIFY(local.isValid());
        AppContext &context = local.context;
        const auto ada = test::seedAccount(context, "Ada Lovelace", "ada@example.com", "analytical-engine");
        const auto bob = test::seedAccount(context, "Bob Ray", "bob@example.com", "difference-engine");
        test::SeededProject rig;
        rig.header = Fields{{"title", "Lens Rig"},
                            {"subtitle", "A test bench for the new optics"},
                            {"lead", ada.name},
                            {"copilot", bob.name}};
        const QStringList statuses{"todo", "inProgress", "completed"};
        for (int i = 0; i < 3; ++i)
            rig.tasks.append(Fields{{"taskTitle", QStringLiteral("Task %1").arg(i + 1)},
                                    {"phase", "3D Design"},
                                    {"taskDescription", "Align the mounts"},
                                    {"pilot", "@Ada Lovelace"},
                                    {"copilot", "@Bob Ray"},
                                    {"startDate", "2025/3/1"},
                                    {"endDate", QStringLiteral("2025/4/%1").arg(i + 1)},
                                    {"status", statuses[i]},
                                    {"priorityLevel", i + 1}});
        rig.comments = {Fields{{"type", "text"},
                               {"comment", "Kick-off done"},
                               {"username", bob.name},
                               {"created", Value::timestamp(QDateTime::currentDateTimeUtc().addDays(-1))}}};
        rig.assets = {Fields{{"type", Value::null()},
                             {"path", "https://www.qt.io/"},
                             {"pathName", "Toolkit"},
                             {"created", "1700000000"}}};
        test::seedProject(context, {ada, bob}, rig);

        AppDriver app(context);
        QVERIFY(app.window());
        app.window()->resize(2000, 1200);
        QStringList faults;
        const auto walk = [&](const QString &where) {
            app.waitUntilSettled();
            QTest::qWait(100);
            faults += ringFaultsAroundTheTabChain(app, where);
        };

        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));
        walk(QStringLiteral("sign-in box"));
        test::signIn(app, ada.email, ada.password);
        test::expectPage(app, QStringLiteral("RecentProjects"), 20000);
        QTRY_VERIFY(app.itemNamed(QStringLiteral("projectTile"), QStringLiteral("Lens Rig")));
        walk(QStringLiteral("home screen"));
        app.click(QStringLiteral("createProjectButton"));
        QTRY_VERIFY(app.item(QStringLiteral("projectNameField")));
        walk(QStringLiteral("create project dialog"));
        press(app, Qt::Key_Escape);
        QTRY_VERIFY(!app.anyPopupShown());

        app.click(QStringLiteral("projectTile"), QStringLiteral("Lens Rig"));
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY_WITH_TIMEOUT(test::inside(app, QStringLiteral("taskList_completed"), QStringLiteral("taskCard")),
                                 10000);
        walk(QStringLiteral("dashboard"));
        test::useDashboardShortcut(app, QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("addNewTaskPopUp")));
        walk(QStringLiteral("add task form"));
        app.wheelIntoView(QStringLiteral("taskStartDateField"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskStartDateField"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("taskDatePicker")));
        walk(QStringLiteral("date picker"));
        press(app, Qt::Key_Escape);
        press(app, Qt::Key_Escape);
        QTRY_VERIFY(!app.anyPopupShown());
        // At a laptop's size: the dashboard with its assets and notes controls.
        app.window()->resize(1366, 768);
        app.waitUntilSettled();
        QTRY_VERIFY(app.item(QStringLiteral("notesMenuButton")));
        walk(QStringLiteral("dashboard at 1366x768"));
        // Each drawer keeps Tab among its own controls, and Escape gives the focus back to the
        // control that opened it.
        const QList<std::pair<QString, QString>> drawers{
            {QStringLiteral("notesMenuButton"), QStringLiteral("notesDrawer")},
            {QStringLiteral("assetsMenuButton"), QStringLiteral("assetsDrawer")},
            {QStringLiteral("initialBadge"), QStringLiteral("endDrawer")}};
        for (const auto &[control, drawer] : drawers) {
            QVERIFY(tabTo(app, control));
            QQuickItem *opener = focused(app);
            press(app, Qt::Key_Space);
            QTRY_VERIFY(app.drawerOpened(drawer));
            QTRY_VERIFY(focusIn(app, drawer));
            walk(drawer);
            QVERIFY2(focusIn(app, drawer), qPrintable(drawer + QStringLiteral(": Tab left the drawer")));
            press(app, Qt::Key_Escape);
            QTRY_VERIFY(!app.drawerOpened(drawer));
            QVERIFY2(focused(app) == opener, qPrintable(drawer + QStringLiteral(": focus not back on ") + control));
        }
        // The ring on a card, and the sheet.
        QVERIFY(tabTo(app, QStringLiteral("taskCardToggle")));
        QTest::qWait(100);
        saveScreenshot(app, QStringLiteral("focus-ring-1366x768"));
        QTest::keyClick(app.window(), '?');
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("shortcutsSheet")));
        QTest::qWait(100);
        saveScreenshot(app, QStringLiteral("shortcuts-sheet-1366x768"));
        walk(QStringLiteral("shortcuts sheet"));
        press(app, Qt::Key_Escape);
        QTRY_VERIFY(!app.anyPopupShown());

        test::useDashboardShortcut(app, QStringLiteral("timelineShortcut"));
        test::expectPage(app, QStringLiteral("Timeline"));
        walk(QStringLiteral("timeline"));

        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestE2eKeyboard)
#include "test_e2e_keyboard.moc"
