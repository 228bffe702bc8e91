#include "accessibility_audit.h"
#include "account_journey.h"
#include "app/backends.h"
#include "model/task.h"
#include "route_steps.h"
#include "support/temp_workspace.h"
#include "support/test_files.h"
#include "support/workspace_seed.h"

#include <QAccessible>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace orbel;
using test::Account;
using test::AppDriver;
using test::SharedProject;

namespace {

const QString kScreenshotDir = QStringLiteral("screenshots/board");
const QStringList kStatuses{QStringLiteral("todo"), QStringLiteral("inProgress"), QStringLiteral("completed")};

QList<Account> twoMembers()
{
    return {{QStringLiteral("Ada Lovelace"), QStringLiteral("ada@example.com"), QStringLiteral("analytical-1"), {}},
            {QStringLiteral("Bob Ray"), QStringLiteral("bob@example.com"), QStringLiteral("difference-2"), {}}};
}

Task boardTask(const QString &title, const QString &phase, const QString &description, const QString &pilot,
               const QString &copilot, const QString &status)
{
    return Task{title, phase, description, pilot, copilot, "2025/3/7", "2025/4/7", 1, status};
}

// The board of these tests, in every member's copy.
QList<Task> boardTasks()
{
    return {
        boardTask("Grind the lens", "Optical Design", "Both sides, then measure", "@Ada Lovelace", "@Bob Ray", "todo"),
        boardTask("Order screws", "3D Design", "From the Café supplier", "@Bob Ray", "", "todo"),
        boardTask("Polish the mirror", "Optical Design", "Until it shines", "@Ada Lovelace", "", "inProgress"),
        boardTask("Draw the housing", "3D Design", "With room for the cables", "@Bob Ray", "@Ada Lovelace",
                  "completed"),
    };
}

// A local workspace with a project of two members and the program on it, signed in as the
// first member with the project's dashboard open.
struct BoardSession {
    test::TempWorkspace workspace;
    AppContext context;
    std::unique_ptr<SharedProject> fixture;
    std::unique_ptr<AppDriver> app;

    BoardSession(QSize window, const QList<Task> &tasks)
    {
        StartupOptions options;
        options.workspaceDir = workspace.path();
        createBackends(options, context);
        fixture = std::make_unique<SharedProject>(
            context, twoMembers(),
            Project{QString(), QStringLiteral("Lens Rig"), QStringLiteral("A test bench for the new optics"),
                    QStringLiteral("Ada Lovelace"), QStringLiteral("assign co-pilot")});
        for (const Task &task : tasks)
            for (const Account &a : fixture->accounts)
                test::await(context.store->add(paths::tasks(a.uid, fixture->projectId), task.toJson()));
        app = std::make_unique<AppDriver>(context);
        if (!app->window())
            return;
        app->window()->resize(window);
        QTRY_COMPARE_WITH_TIMEOUT(app->stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);
        test::signIn(*app, fixture->accounts[0].email, fixture->accounts[0].password);
        QTRY_COMPARE_WITH_TIMEOUT(app->stack(),
                                  (QStringList{QStringLiteral("AuthScreen"), QStringLiteral("RecentProjects")}), 20000);
        app->waitUntilSettled();
        context.navigator.push(QStringLiteral("ProjectDashboard"), {{QStringLiteral("projectId"), fixture->projectId}});
        QTRY_VERIFY_WITH_TIMEOUT(app->item(QStringLiteral("dashboardBody")), 10000);
        app->waitUntilSettled();
    }
};

// The titles on the cards a column shows, top to bottom.
QStringList columnOrder(AppDriver &app, const QString &status)
{
    QQuickItem *list = app.item(QStringLiteral("taskList_") + status);
    QStringList titles;
    if (!list)
        return titles;
    QList<QQuickItem *> cards;
    for (QQuickItem *card : app.visibleItems(QStringLiteral("taskCard")))
        if (list->isAncestorOf(card))
            cards.append(card);
    std::sort(cards.begin(), cards.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    for (QQuickItem *card : cards)
        titles.append(card->property("taskTitle").toString());
    return titles;
}

// The same in alphabetical order, for where the order of the store's answer is no matter.
QStringList columnTitles(AppDriver &app, const QString &status)
{
    QStringList titles = columnOrder(app, status);
    titles.sort();
    return titles;
}

// What the three column headers count, as assistive tools read them.
QStringList headerCounts(AppDriver &app)
{
    QStringList counts;
    for (const QString &status : kStatuses) {
        QQuickItem *pill =
            test::inside(app, QStringLiteral("statusContainer_") + status, QStringLiteral("statusContainerCount"));
        QAccessibleInterface *at = pill ? QAccessible::queryAccessibleInterface(pill) : nullptr;
        counts.append(at ? at->text(QAccessible::Name) : QStringLiteral("<none>"));
    }
    return counts;
}

void typeKeys(AppDriver &app, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(app.window(), c.toLatin1());
}

// The card of that title in the column, or nullptr.
QQuickItem *cardIn(AppDriver &app, const QString &status, const QString &title)
{
    QQuickItem *list = app.item(QStringLiteral("taskList_") + status);
    for (QQuickItem *card : app.visibleItems(QStringLiteral("taskCard")))
        if (list && list->isAncestorOf(card) && card->property("taskTitle").toString() == title)
            return card;
    return nullptr;
}

QPoint middleOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Presses the left button at `from` and moves the mouse to `to` in small steps, still held;
// `whileHeld` looks at the screen before the button is let go.
void dragAndDrop(AppDriver &app, QPoint from, QPoint to, const std::function<void()> &whileHeld = {})
{
    QTest::mousePress(app.window(), Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(app.window(), from + (to - from) * i / steps);
        QTest::qWait(10);
    }
    if (whileHeld)
        whileHeld();
    QTest::mouseRelease(app.window(), Qt::LeftButton, Qt::NoModifier, to);
}

// The stored status of the task of that title in every member's copy, by member.
QStringList storedStatuses(BoardSession &session, const QString &title)
{
    QStringList out;
    for (const auto &copy : session.fixture->copies(session.context, paths::tasks))
        for (const Document &d : copy)
            if (d.string(QStringLiteral("taskTitle")) == title)
                out.append(d.string(QStringLiteral("status")));
    return out;
}

void saveScreenshot(AppDriver &app, const QString &name)
{
    QDir().mkpath(kScreenshotDir);
    const QImage image = app.window()->grabWindow();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(QDir(kScreenshotDir).filePath(name + QStringLiteral(".png"))));
}

} // namespace

class TestE2eBoard : public QObject {
    Q_OBJECT
private slots:
    // The filter above the board, by keys only: "/" and Ctrl+F go to it, words and @names
    // narrow every column, the headers count what is shown, Escape clears it.
    void filterTheBoard_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void filterTheBoard()
    {
        QFETCH(QSize, window);
        BoardSession session(window, boardTasks());
        if (QTest::currentTestFailed())
            return;
        AppDriver &app = *session.app;
        QTRY_COMPARE(columnTitles(app, "todo"), (QStringList{"Grind the lens", "Order screws"}));
        QCOMPARE(headerCounts(app), (QStringList{"TODO: 2 tasks", "INPROGRESS: 1 task", "COMPLETED: 1 task"}));
        QQuickItem *field = app.item(QStringLiteral("boardFilterField"));
        QVERIFY(field);
        QVERIFY(!field->hasActiveFocus());

        QTest::keyClick(app.window(), '/');
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QString());
        typeKeys(app, QStringLiteral("OPTICAL"));
        QTRY_COMPARE(columnTitles(app, "todo"), QStringList{"Grind the lens"});
        QCOMPARE(columnTitles(app, "inProgress"), QStringList{"Polish the mirror"});
        QCOMPARE(columnTitles(app, "completed"), QStringList());
        QVERIFY(app.item(QStringLiteral("taskEmpty_completed")));
        QCOMPARE(app.item(QStringLiteral("taskEmpty_completed"))->property("text").toString(),
                 QStringLiteral("No matching task"));
        QCOMPARE(headerCounts(app), (QStringList{"TODO: 1 task", "INPROGRESS: 1 task", "COMPLETED: 0 tasks"}));

        // A further term narrows: Bob is only the lens's co-pilot.
        typeKeys(app, QStringLiteral(" @bob"));
        QTRY_COMPARE(columnTitles(app, "todo"), QStringList{"Grind the lens"});
        QCOMPARE(columnTitles(app, "inProgress"), QStringList());
        QCOMPARE(headerCounts(app), (QStringList{"TODO: 1 task", "INPROGRESS: 0 tasks", "COMPLETED: 0 tasks"}));
        const QStringList faults = test::accessibilityFaults(app.window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QTRY_VERIFY_WITH_TIMEOUT(!app.item(QStringLiteral("snackBarTitle")), 8000);
        saveScreenshot(app, QStringLiteral("filter-%1x%2").arg(window.width()).arg(window.height()));

        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_COMPARE(field->property("text").toString(), QString());
        QTRY_COMPARE(columnTitles(app, "todo"), (QStringList{"Grind the lens", "Order screws"}));
        QCOMPARE(headerCounts(app), (QStringList{"TODO: 2 tasks", "INPROGRESS: 1 task", "COMPLETED: 1 task"}));

        // Focus elsewhere, then Ctrl+F; an accent typed without one still finds the café.
        QTest::keyClick(app.window(), Qt::Key_Tab);
        QTRY_VERIFY(!field->hasActiveFocus());
        QTest::keyClick(app.window(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(field->hasActiveFocus());
        typeKeys(app, QStringLiteral("cafe @BOB"));
        QTRY_COMPARE(columnTitles(app, "todo"), QStringList{"Order screws"});
        QCOMPARE(headerCounts(app), (QStringList{"TODO: 1 task", "INPROGRESS: 0 tasks", "COMPLETED: 0 tasks"}));
        // The clear control empties the field as Escape does.
        app.click(QStringLiteral("boardFilterClear"));
        QTRY_COMPARE(columnTitles(app, "inProgress"), QStringList{"Polish the mirror"});
    }

    // A card dragged onto another column moves there, in the lists at once and in every
    // member's copy; the column under the pointer shows where it will go. Let go over its own
    // column or outside the columns, nothing moves.
    void dragCardsAcrossTheBoard()
    {
        BoardSession session(QSize(1366, 768), boardTasks());
        if (QTest::currentTestFailed())
            return;
        AppDriver &app = *session.app;
        QTRY_VERIFY(cardIn(app, "todo", "Order screws"));
        QTRY_VERIFY_WITH_TIMEOUT(!app.item(QStringLiteral("snackBarTitle")), 8000);

        // Across the middle column to the last one: the indicator follows the pointer.
        QStringList indicated;
        const auto indicators = [&app] {
            QStringList shown;
            for (const QString &status : kStatuses)
                if (app.item(QStringLiteral("taskDropIndicator_") + status))
                    shown.append(status);
            return shown.join(QLatin1Char(','));
        };
        const QPoint todoCard = middleOf(cardIn(app, "todo", "Order screws"));
        const QPoint overMiddle = middleOf(app.item(QStringLiteral("taskPanel_inProgress")));
        const QPoint overLast = middleOf(app.item(QStringLiteral("taskPanel_completed")));
        QTest::mousePress(app.window(), Qt::LeftButton, Qt::NoModifier, todoCard);
        for (int i = 1; i <= 20; ++i) {
            QTest::mouseMove(app.window(), todoCard + (overMiddle - todoCard) * i / 20);
            QTest::qWait(10);
        }
        indicated.append(indicators());
        QVERIFY(app.item(QStringLiteral("taskDragGhost")));
        for (int i = 1; i <= 20; ++i) {
            QTest::mouseMove(app.window(), overMiddle + (overLast - overMiddle) * i / 20);
            QTest::qWait(10);
        }
        indicated.append(indicators());
        saveScreenshot(app, QStringLiteral("drag-1366x768"));
        QTest::mouseRelease(app.window(), Qt::LeftButton, Qt::NoModifier, overLast);
        QCOMPARE(indicated, (QStringList{"inProgress", "completed"}));
        QTRY_COMPARE(columnOrder(app, "completed"), (QStringList{"Draw the housing", "Order screws"}));
        QCOMPARE(columnTitles(app, "todo"), QStringList{"Grind the lens"});
        QVERIFY(!app.item(QStringLiteral("taskDragGhost")));
        QVERIFY(indicators().isEmpty());
        QTRY_COMPARE(storedStatuses(session, "Order screws"), (QStringList{"completed", "completed"}));
        // A tap still opens the card: the drag did not leave it half pressed.
        QVERIFY(!cardIn(app, "completed", "Order screws")->property("expanded").toBool());

        // One column to the right.
        dragAndDrop(app, middleOf(cardIn(app, "todo", "Grind the lens")), overMiddle);
        QTRY_COMPARE(columnOrder(app, "inProgress"), (QStringList{"Polish the mirror", "Grind the lens"}));
        QTRY_COMPARE(storedStatuses(session, "Grind the lens"), (QStringList{"inProgress", "inProgress"}));

        // Let go over the project's title, then over the card's own column: nothing moves.
        ProjectController *controller = session.context.registry.find<ProjectController>();
        QVERIFY(controller);
        const QPoint polish = middleOf(cardIn(app, "inProgress", "Polish the mirror"));
        dragAndDrop(app, polish, middleOf(app.item(QStringLiteral("projectTitle"))),
                    [&] { QVERIFY(indicators().isEmpty()); });
        dragAndDrop(app, polish, overMiddle + QPoint(0, 150), [&] { QVERIFY(indicators().isEmpty()); });
        QTest::qWait(200);
        QVERIFY(!app.item(QStringLiteral("taskDragGhost")));
        QCOMPARE(columnOrder(app, "inProgress"), (QStringList{"Polish the mirror", "Grind the lens"}));
        QCOMPARE(controller->inProgressTasks()->count(), 2);
        QCOMPARE(storedStatuses(session, "Polish the mirror"), (QStringList{"inProgress", "inProgress"}));
        QVERIFY(session.context.snackBars.history().size() == 1); // only the sign-in's

        const QStringList faults = test::accessibilityFaults(app.window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The keys do what a drag does: Ctrl+Right and Ctrl+Left on the focused card take it to
    // the column beside, and the focus goes with it.
    void moveCardsByKeys()
    {
        BoardSession session(QSize(1920, 1080), boardTasks());
        if (QTest::currentTestFailed())
            return;
        AppDriver &app = *session.app;
        QTRY_VERIFY(cardIn(app, "todo", "Grind the lens"));
        test::clickItem(app, test::within(app, cardIn(app, "todo", "Grind the lens"), "taskCardToggle"));
        QTRY_VERIFY(app.window()->activeFocusItem()
                    && app.window()->activeFocusItem()->objectName() == QLatin1String("taskCardToggle"));

        QTest::keyClick(app.window(), Qt::Key_Right, Qt::ControlModifier);
        QTRY_COMPARE(columnOrder(app, "inProgress"), (QStringList{"Polish the mirror", "Grind the lens"}));
        QTRY_VERIFY(cardIn(app, "inProgress", "Grind the lens")->isAncestorOf(app.window()->activeFocusItem()));
        // At a person's pace: the first move has reached the copies and come back from the store.
        QTRY_COMPARE(storedStatuses(session, "Grind the lens"), (QStringList{"inProgress", "inProgress"}));
        app.waitUntilSettled();
        QTest::keyClick(app.window(), Qt::Key_Right, Qt::ControlModifier);
        QTRY_COMPARE(columnOrder(app, "completed"), (QStringList{"Draw the housing", "Grind the lens"}));
        QTRY_VERIFY(cardIn(app, "completed", "Grind the lens")->isAncestorOf(app.window()->activeFocusItem()));
        QTRY_COMPARE(storedStatuses(session, "Grind the lens"), (QStringList{"completed", "completed"}));
        // Past the last column nothing moves.
        QTest::keyClick(app.window(), Qt::Key_Right, Qt::ControlModifier);
        QTest::qWait(100);
        QCOMPARE(columnOrder(app, "completed"), (QStringList{"Draw the housing", "Grind the lens"}));
        QTest::keyClick(app.window(), Qt::Key_Left, Qt::ControlModifier);
        QTRY_COMPARE(columnOrder(app, "inProgress"), (QStringList{"Polish the mirror", "Grind the lens"}));
        QTRY_COMPARE(storedStatuses(session, "Grind the lens"), (QStringList{"inProgress", "inProgress"}));
    }

    // "/" typed into another text field is a character of that text, not a jump to the filter.
    void slashInACommentStaysThere()
    {
        BoardSession session(QSize(1920, 1080), boardTasks());
        if (QTest::currentTestFailed())
            return;
        AppDriver &app = *session.app;
        QTRY_VERIFY(app.item(QStringLiteral("commentInput")));
        app.type(QStringLiteral("commentInput"), QStringLiteral("a/b"));
        QVERIFY(!app.item(QStringLiteral("boardFilterField"))->hasActiveFocus());
        QCOMPARE(app.item(QStringLiteral("boardFilterField"))->property("text").toString(), QString());
    }

    // Over the start drawer or a dialog the filter's keys do nothing to the page beneath.
    void filterKeysStandAsideForDrawerAndDialog()
    {
        BoardSession session(QSize(1366, 768), boardTasks());
        if (QTest::currentTestFailed())
            return;
        AppDriver &app = *session.app;
        QQuickItem *field = app.item(QStringLiteral("boardFilterField"));
        QVERIFY(field);
        app.click(QStringLiteral("assetsMenuButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("assetsDrawer")));
        QTest::keyClick(app.window(), '/');
        QTest::keyClick(app.window(), Qt::Key_F, Qt::ControlModifier);
        QTest::qWait(100);
        QVERIFY(!field->hasActiveFocus());
        app.click(QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(app.item(QStringLiteral("addNewTaskPopUp")));
        QTest::keyClick(app.window(), Qt::Key_F, Qt::ControlModifier);
        QTest::qWait(100);
        QVERIFY(!field->hasActiveFocus());
        QVERIFY(app.item(QStringLiteral("addNewTaskPopUp")));
    }

    // A task deleted from its menu comes back by the snack bar's "Undo", another by Ctrl+Z, and
    // an asset deleted in the assets drawer by Ctrl+Z too: each in every member's copy with the
    // fields it had.
    void deleteAndUndo()
    {
        BoardSession session(QSize(1366, 768), boardTasks());
        if (QTest::currentTestFailed())
            return;
        AppDriver &app = *session.app;
        const auto tasks = [&] { return session.fixture->copies(session.context, paths::tasks); };
        const auto assets = [&] { return session.fixture->copies(session.context, paths::assets); };
        const auto deleteTask = [&](const QString &status, const QString &title) {
            QTRY_VERIFY(cardIn(app, status, title));
            test::expandTaskCard(app, cardIn(app, status, title));
            test::openTaskMenu(app, cardIn(app, status, title));
            app.click(QStringLiteral("taskMenuEntry4")); // "Delete"
            QTRY_VERIFY(!cardIn(app, status, title));
            QTRY_VERIFY(storedStatuses(session, title).isEmpty());
            QTRY_VERIFY(app.item(QStringLiteral("snackBarAction")));
            QCOMPARE(app.item(QStringLiteral("snackBarTitle"))->property("text").toString(),
                     QStringLiteral("Task deleted"));
            QCOMPARE(app.item(QStringLiteral("snackBarAction"))->property("label").toString(), QStringLiteral("Undo"));
            // The menu has gone and the bar has come in, as a person would see them.
            QTRY_VERIFY(!app.anyPopupShown());
            QTRY_COMPARE(app.item(QStringLiteral("snackBar"))->property("progress").toReal(), 1.0);
        };
        const QList<QList<Document>> storedTasks = tasks();

        deleteTask(QStringLiteral("todo"), QStringLiteral("Order screws"));
        app.click(QStringLiteral("snackBarAction"));
        QTRY_COMPARE(columnTitles(app, "todo"), (QStringList{"Grind the lens", "Order screws"}));
        QTRY_COMPARE(tasks(), storedTasks);

        deleteTask(QStringLiteral("completed"), QStringLiteral("Draw the housing"));
        QTest::keyClick(app.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(columnTitles(app, "completed"), QStringList{"Draw the housing"});
        QTRY_COMPARE(tasks(), storedTasks);
        QTRY_VERIFY(!app.item(QStringLiteral("snackBarAction")));

        // Another member's asset shows in the drawer as the copy changes.
        for (const Account &a : session.fixture->accounts)
            test::await(session.context.store->add(paths::assets(a.uid, session.fixture->projectId),
                                                   {{"path", "https://example.org/drawings"},
                                                    {"pathName", "Drawings"},
                                                    {"created", "2025-03-07 10:00:00.000"}}));
        const QList<QList<Document>> storedAssets = assets();
        app.click(QStringLiteral("assetsMenuButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("assetsDrawer")));
        QTRY_VERIFY(app.item(QStringLiteral("assetRow_0")));
        QQuickItem *row = app.item(QStringLiteral("assetRow_0"));
        QTest::mouseMove(app.window(), row->mapToScene(QPointF(20, row->height() / 2)).toPoint());
        QTRY_COMPARE(app.item(QStringLiteral("assetMenuButton"))->opacity(), 1.0);
        app.click(QStringLiteral("assetMenuButton"));
        QTRY_VERIFY(app.item(QStringLiteral("assetDelete")));
        app.click(QStringLiteral("assetDelete"));
        QTRY_VERIFY(!app.item(QStringLiteral("assetRow_0")));
        QTRY_COMPARE(assets(), (QList<QList<Document>>{{}, {}}));
        QTRY_VERIFY(app.item(QStringLiteral("snackBarAction")));
        QCOMPARE(app.item(QStringLiteral("snackBarTitle"))->property("text").toString(),
                 QStringLiteral("Asset deleted"));
        QTest::keyClick(app.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(app.item(QStringLiteral("assetRow_0")));
        QTRY_COMPARE(assets(), storedAssets);
        QVERIFY(app.drawerOpened(QStringLiteral("assetsDrawer")));

        const QStringList faults = test::accessibilityFaults(app.window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Rows a person can read: collapsed cards show their priority and a passed end date in the
    // alert colour; two shared files are told apart by their names, and a press on a note's
    // header saves its file; a link without a web scheme says why it does not open, in the
    // form and when it is pressed.
    void rowsAUserCanRead()
    {
        BoardSession session(QSize(1920, 1080), boardTasks());
        if (QTest::currentTestFailed())
            return;
        AppDriver &app = *session.app;
        const QString longName = QStringLiteral("quarterly-optics-review-of-the-north-telescope-final.pdf");
        const QDateTime when(QDate(2025, 3, 7), QTime(10, 0));
        for (const Account &a : session.fixture->accounts) {
            const QString notes = paths::comments(a.uid, session.fixture->projectId);
            for (const QString &name : {QStringLiteral("minutes.pdf"), longName})
                test::await(session.context.store->add(notes, {{"type", "file"},
                                                               {"comment", "https://files.example.org/" + name},
                                                               {"username", "Bob Ray"},
                                                               {"filename", name},
                                                               {"created", Value::timestamp(when)}}));
            test::await(session.context.store->add(
                paths::assets(a.uid, session.fixture->projectId),
                {{"path", "example.org/plans"}, {"pathName", "Plans"}, {"created", "2025-03-07 10:00:00.000"}}));
        }

        // The cards, collapsed: the board's tasks end on 2025/4/7, long past.
        QTRY_VERIFY(cardIn(app, "todo", "Grind the lens"));
        const auto inCard = [&](const QString &status, const QString &title, const QString &name) {
            return test::within(app, cardIn(app, status, title), name);
        };
        QVERIFY(!cardIn(app, "todo", "Grind the lens")->property("expanded").toBool());
        QCOMPARE(inCard("todo", "Grind the lens", "taskCardPriority")->property("text").toString(),
                 QStringLiteral("High Priority"));
        const QColor alert(QStringLiteral("#d32f2f"));
        QCOMPARE(inCard("todo", "Grind the lens", "taskCardEndDate")->property("fontColor").value<QColor>(), alert);
        QCOMPARE(inCard("inProgress", "Polish the mirror", "taskCardEndDate")->property("fontColor").value<QColor>(),
                 alert);
        QCOMPARE(inCard("completed", "Draw the housing", "taskCardEndDate")->property("fontColor").value<QColor>(),
                 QColor(QStringLiteral("#707070")));

        // The two files by name, the long one cut with an ellipsis inside its block.
        QTRY_COMPARE(app.visibleItems(QStringLiteral("messageFileName")).size(), 2);
        const QList<QQuickItem *> names = app.visibleItems(QStringLiteral("messageFileName"));
        QCOMPARE(names.at(0)->property("text").toString(), QStringLiteral("minutes.pdf"));
        QCOMPARE(names.at(1)->property("text").toString(), longName);
        QVERIFY(!names.at(0)->property("truncated").toBool());
        QVERIFY(names.at(1)->property("truncated").toBool());
        QQuickItem *secondBlock = app.visibleItems(QStringLiteral("messageFile")).at(1);
        QVERIFY(secondBlock->isAncestorOf(names.at(1)));
        QVERIFY(names.at(1)->width() <= secondBlock->width());
        saveScreenshot(app, QStringLiteral("rows-1920x1080"));

        // The second note's header saves the second file: the save dialog offers its name.
        test::clickItem(app, app.visibleItems(QStringLiteral("messageFileHeader")).at(1));
        QObject *dialog = nullptr;
        QTRY_VERIFY([&] {
            for (QObject *o : app.window()->findChildren<QObject *>())
                if (o->inherits("QQuickFileDialogImpl") && o->property("visible").toBool())
                    dialog = o;
            return dialog != nullptr;
        }());
        QVERIFY2(dialog->property("fileName").toString().startsWith(QStringLiteral("quarterly-optics-review")),
                 qPrintable(dialog->property("fileName").toString()));
        QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        QTRY_VERIFY(!app.anyPopupShown());

        // The link without a scheme: pressed, it says it cannot be opened.
        QTRY_VERIFY(app.item(QStringLiteral("assetRow_0")));
        app.click(QStringLiteral("assetRow_0"));
        QTRY_VERIFY(!session.context.snackBars.history().isEmpty()
                    && session.context.snackBars.history().last().title
                           == QStringLiteral("This link cannot be opened"));
        QCOMPARE(session.context.snackBars.history().last().kind, SnackBars::Error);

        // The asset form says so while the link is typed, and not once it has a web scheme.
        app.click(QStringLiteral("addAssetButton"));
        QTRY_VERIFY(app.item(QStringLiteral("addAssetPopUp")));
        QVERIFY(!app.item(QStringLiteral("assetLinkWarning")));
        app.type(QStringLiteral("assetUrlField"), QStringLiteral("example.org/plans"));
        QTRY_VERIFY(app.item(QStringLiteral("assetLinkWarning")));
        QCOMPARE(app.item(QStringLiteral("assetLinkWarning"))->property("text").toString(),
                 QStringLiteral("This link will not open: it does not start with http:// or https://"));
        QQuickItem *field = app.item(QStringLiteral("assetUrlField"));
        field->setProperty("text", QStringLiteral("https://example.org/plans"));
        QTRY_VERIFY(!app.item(QStringLiteral("assetLinkWarning")));
        app.click(QStringLiteral("assetCancel"));
        QTRY_VERIFY(!app.anyPopupShown());
    }

    // The grid of all projects: a long title takes two lines at a size that fits, with its words
    // whole, and shows whole as the tile's tooltip and accessible name.
    void longTitlesInTheGrid_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void longTitlesInTheGrid()
    {
        QFETCH(QSize, window);
        BoardSession session(window, {});
        if (QTest::currentTestFailed())
            return;
        AppDriver &app = *session.app;
        const QString title = QStringLiteral("Lens Assembly North Telescope");
        const QString uid = session.fixture->accounts.first().uid;
        const QString id =
            test::await(session.context.store->add(paths::projects(uid), {{"title", title}, {"subtitle", "s"}}));
        test::await(session.context.store->update(paths::project(uid, id), {{"projectId", id}}));
        session.context.navigator.push(QStringLiteral("SeeAllProjects"), {});
        test::expectPage(app, QStringLiteral("SeeAllProjects"));
        QTRY_VERIFY(app.itemNamed(QStringLiteral("projectTile"), title));
        QQuickItem *tile = app.itemNamed(QStringLiteral("projectTile"), title);
        app.waitUntilSettled();
        saveScreenshot(app, QStringLiteral("all-projects-%1x%2").arg(window.width()).arg(window.height()));
        QQuickItem *shown = test::within(app, tile, QStringLiteral("projectTileTitle"));
        QVERIFY(shown);
        QCOMPARE(shown->property("text").toString(), title);
        QVERIFY(!shown->property("truncated").toBool());
        QVERIFY(shown->property("lineCount").toInt() == 2);
        QVERIFY(shown->property("fontSize").toReal() >= 12);
        QVERIFY(shown->width() <= tile->width());
        QCOMPARE(QAccessible::queryAccessibleInterface(tile)->text(QAccessible::Name), title);
        QTest::mouseMove(app.window(), middleOf(tile));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("projectTileTip")));
        QObject *tip = nullptr;
        for (QObject *o : tile->findChildren<QObject *>(QStringLiteral("projectTileTip")))
            tip = o;
        QVERIFY(tip);
        QCOMPARE(tip->property("text").toString(), title);
    }

    // At a laptop's width the notes are reached from the app bar: its notes control counts the
    // notes come since they were seen, opens them in an end drawer where a file is shared, and
    // Escape closes the drawer.
    void notesAtLaptopWidth()
    {
        BoardSession session(QSize(1366, 768), boardTasks());
        if (QTest::currentTestFailed())
            return;
        AppDriver &app = *session.app;
        QTRY_VERIFY(app.item(QStringLiteral("notesMenuButton")));
        QVERIFY(!app.item(QStringLiteral("notesSection")));
        QVERIFY(!app.item(QStringLiteral("notesUnreadBadge")));
        const auto name = [&] {
            return QAccessible::queryAccessibleInterface(app.item(QStringLiteral("notesMenuButton")))
                ->text(QAccessible::Name);
        };
        QCOMPARE(name(), QStringLiteral("Open notes"));

        // Bob writes twice in Ada's copy, as his own writes do.
        const Account &ada = session.fixture->accounts.at(0);
        for (const QString &text : {QStringLiteral("Lens is in."), QStringLiteral("Mirror too.")})
            test::await(session.context.store->add(paths::comments(ada.uid, session.fixture->projectId),
                                                   {{"type", "text"},
                                                    {"comment", text},
                                                    {"username", "Bob Ray"},
                                                    {"created", Value::timestamp(QDateTime::currentDateTime())}}));
        QTRY_COMPARE(app.item(QStringLiteral("notesUnreadCount"))->property("text").toString(), QStringLiteral("2"));
        QCOMPARE(name(), QStringLiteral("Open notes, 2 unread"));

        app.click(QStringLiteral("notesMenuButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("notesDrawer")));
        QTRY_VERIFY(app.item(QStringLiteral("notesSectionDrawer")));
        QTRY_COMPARE(app.visibleItems(QStringLiteral("messageText")).size(), 2);
        QVERIFY(!app.item(QStringLiteral("notesUnreadBadge")));

        // A file shared from the drawer reaches every copy and shows in the drawer.
        QTemporaryDir files;
        test::writeFile(files.filePath(QStringLiteral("mount plan.pdf")), test::patterned(20000));
        app.click(QStringLiteral("attachFileButton"));
        test::answerFileDialog(app, files.filePath(QStringLiteral("mount plan.pdf")), false);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("messageFile")), 20000);
        QTRY_COMPARE(app.item(QStringLiteral("messageFileName"))->property("text").toString(),
                     QStringLiteral("mount plan.pdf"));
        for (const auto &copy : session.fixture->copies(session.context, paths::comments))
            QVERIFY(std::any_of(copy.begin(), copy.end(), [](const Document &d) {
                return d.string(QStringLiteral("filename")) == QStringLiteral("mount plan.pdf");
            }));
        app.waitUntilSettled();
        saveScreenshot(app, QStringLiteral("notes-panel-1366x768"));
        const QStringList faults = test::accessibilityFaults(app.window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("notesDrawer")));
        QTRY_VERIFY(!app.item(QStringLiteral("notesSectionDrawer")));
        // What was seen in the drawer, its own file included, is not counted again.
        QVERIFY(!app.item(QStringLiteral("notesUnreadBadge")));

        // Wide enough, the notes stand beside the board and the control goes.
        app.window()->resize(1600, 900);
        QTRY_VERIFY(app.item(QStringLiteral("notesSection")));
        QVERIFY(!app.item(QStringLiteral("notesMenuButton")));
    }
};

QTEST_MAIN(TestE2eBoard)
#include "test_e2e_board.moc"
