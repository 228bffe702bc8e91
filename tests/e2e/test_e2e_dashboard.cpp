#include "accessibility_audit.h"
#include "account_journey.h"
#include "app/backends.h"
#include "controllers/dashboard/project_controller.h"
#include "model/task.h"
#include "route_steps.h"
#include "support/temp_workspace.h"
#include "support/test_files.h"
#include "support/workspace_seed.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QQuickItemGrabResult>
#include <QTemporaryDir>
#include <QTest>

using namespace orbel;
using test::Account;
using test::AppDriver;
using test::clickItem;
using test::inside;
using test::SharedProject;

namespace {

const QString kScreenshotDir = QStringLiteral("screenshots");

Project demoHeader()
{
    return Project{QString(), QStringLiteral("Lens Rig"), QStringLiteral("A test bench for the new optics"),
                   QStringLiteral("Ada Lovelace"), QStringLiteral("assign co-pilot")};
}

QList<Account> twoMembers()
{
    return {{QStringLiteral("Ada Lovelace"), QStringLiteral("ada@example.com"), QStringLiteral("analytical-1"), {}},
            {QStringLiteral("Bob Ray"), QStringLiteral("bob@example.com"), QStringLiteral("difference-2"), {}}};
}

// Signs in through the sign-in screen and opens the project's dashboard.
void openDashboard(AppDriver &app, const Account &who, const QString &projectId)
{
    QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);
    test::signIn(app, who.email, who.password);
    QTRY_COMPARE_WITH_TIMEOUT(app.stack(),
                              (QStringList{QStringLiteral("AuthScreen"), QStringLiteral("RecentProjects")}), 20000);
    app.waitUntilSettled();
    app.context().navigator.push(QStringLiteral("ProjectDashboard"), {{QStringLiteral("projectId"), projectId}});
    QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("dashboardBody")), 10000);
    app.waitUntilSettled();
}

void saveScreenshot(AppDriver &app, const QString &name)
{
    QDir().mkpath(kScreenshotDir);
    const QImage image = app.window()->grabWindow();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(QDir(kScreenshotDir).filePath(name + QStringLiteral(".png"))));
}

// Accessibility faults seen so far, each with the place it was seen.
QStringList g_faults;
void audit(AppDriver &app, const QString &where)
{
    for (const QString &fault : test::accessibilityFaults(app.window()))
        g_faults.append(where + QStringLiteral(": ") + fault);
}

// Expands the only card of a column, unless it is open already, and opens its actions menu.
void openCardMenu(AppDriver &app, const QString &status)
{
    const QString list = QStringLiteral("taskList_") + status;
    QTRY_VERIFY(inside(app, list, QStringLiteral("taskCardToggle")));
    if (!inside(app, list, QStringLiteral("taskCard"))->property("expanded").toBool())
        clickItem(app, inside(app, list, QStringLiteral("taskCardToggle")));
    QTRY_VERIFY(inside(app, list, QStringLiteral("taskMenuButton")));
    clickItem(app, inside(app, list, QStringLiteral("taskMenuButton")));
    QTRY_VERIFY(app.item(QStringLiteral("taskMenuEntry4")));
    audit(app, QStringLiteral("task actions menu"));
}

void chooseMenuEntry(AppDriver &app, int value)
{
    const QString name = QStringLiteral("taskMenuEntry%1").arg(value);
    QTRY_VERIFY(app.item(name));
    app.click(name);
}

// Shows the first asset row's menu: its button fades in only under the pointer.
void openAssetMenu(AppDriver &app)
{
    QTRY_VERIFY(app.item(QStringLiteral("assetRow_0")));
    QQuickItem *row = app.item(QStringLiteral("assetRow_0"));
    QTest::mouseMove(app.window(), row->mapToScene(QPointF(row->width() / 2, -40)).toPoint());
    QTRY_COMPARE(app.item(QStringLiteral("assetMenuButton"))->opacity(), 0.0);
    QTest::mouseMove(app.window(), row->mapToScene(QPointF(20, row->height() / 2)).toPoint());
    QTRY_COMPARE(app.item(QStringLiteral("assetMenuButton"))->opacity(), 1.0);
    app.click(QStringLiteral("assetMenuButton"));
}

// Types the link and its name into the open asset form, then submits it.
void submitAssetForm(AppDriver &app, const QString &url, const QString &name)
{
    app.type(QStringLiteral("assetUrlField"), url);
    app.type(QStringLiteral("assetNameField"), name);
    app.click(QStringLiteral("assetSubmit"));
}

// The documents of one collection in every member's copy, each reduced to the given keys.
QList<QStringList> storedValues(AppContext &context, const SharedProject &fixture,
                                QString (*collection)(const QString &, const QString &), const QStringList &keys)
{
    QList<QStringList> out;
    for (const auto &copy : fixture.copies(context, collection)) {
        QStringList rows;
        for (const Document &d : copy) {
            QStringList values;
            for (const QString &k : keys) {
                const auto v = d.value(k);
                values.append(!v               ? QStringLiteral("<absent>")
                              : v->isInteger() ? QString::number(v->toInteger())
                                               : v->toString());
            }
            rows.append(values.join(QLatin1Char('|')));
        }
        rows.sort();
        out.append(rows);
    }
    return out;
}

// The same rows in every member's copy.
QList<QStringList> inEveryCopy(const SharedProject &fixture, const QStringList &rows)
{
    return QList<QStringList>(fixture.accounts.size(), rows);
}

const QStringList kTaskKeys{"taskTitle", "phase",   "taskDescription", "pilot",        "copilot",
                            "startDate", "endDate", "status",          "priorityLevel"};

} // namespace

class TestE2eDashboard : public QObject {
    Q_OBJECT
private slots:
    // A day on the dashboard of a project with two members, by mouse and keys, checking what
    // each member's copy holds after every step.
    void dayOnTheBoard()
    {
        test::TempWorkspace workspace;
        StartupOptions options;
        options.workspaceDir = workspace.path();
        AppContext context;
        createBackends(options, context);
        SharedProject fixture(context, twoMembers(), demoHeader());
        AppDriver app(context);
        QVERIFY(app.window());
        app.window()->resize(1600, 900);
        openDashboard(app, fixture.accounts[0], fixture.projectId);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(app.item(QStringLiteral("boardEmptyText")));

        audit(app, QStringLiteral("dashboard, empty board"));
        // At 1600 the assets live in the start drawer, opened from the app bar.
        QVERIFY(!app.item(QStringLiteral("assetsSectionPanel")));
        app.click(QStringLiteral("assetsMenuButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("assetsDrawer")));
        audit(app, QStringLiteral("assets drawer"));
        app.click(QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(app.item(QStringLiteral("addNewTaskPopUp")));

        // An empty name is refused and the form stays open.
        app.wheelIntoView(QStringLiteral("taskFormSave"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskFormSave"));
        QTRY_VERIFY(app.snackTitles().contains(QStringLiteral("Please fillout the taskname")));
        QVERIFY(app.item(QStringLiteral("addNewTaskPopUp")));

        // Every field, pilot and co-pilot from the project's members.
        const test::TaskEntry entry{QStringLiteral("Mount the lens"), QStringLiteral("Both sides, then measure"),
                                    QStringLiteral("Bob Ray"), QStringLiteral("Ada Lovelace")};
        test::fillEveryTaskField(app, entry, [&app](const QString &where) { audit(app, where); });
        if (QTest::currentTestFailed())
            return;
        app.wheelIntoView(QStringLiteral("taskFormSave"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskFormSave"));
        QTRY_VERIFY(!app.item(QStringLiteral("addNewTaskPopUp")));

        const QString start = entry.startDate();
        const QString end = entry.endDate();
        auto taskRow = [&](const QString &title, const QString &status, int priority) {
            return QStringList{title, "Optical Design", "Both sides, then measure", "@Bob Ray", "@Ada Lovelace", start,
                               end,   status,           QString::number(priority)}
                .join(QLatin1Char('|'));
        };
        QTRY_VERIFY(app.snackTitles().contains(QStringLiteral("task added successfully")));
        QCOMPARE(storedValues(context, fixture, paths::tasks, kTaskKeys),
                 inEveryCopy(fixture, {taskRow("Mount the lens", "todo", 1)}));
        QTRY_VERIFY(inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCardTitle")));
        QCOMPARE(
            inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCardTitle"))->property("text").toString(),
            QStringLiteral("Mount the lens"));

        // To the next columns from the card's menu.
        openCardMenu(app, QStringLiteral("todo"));
        chooseMenuEntry(app, 1); // "Add to Inprogress"
        QTRY_VERIFY(inside(app, QStringLiteral("taskList_inProgress"), QStringLiteral("taskCardTitle")));
        QTRY_COMPARE(storedValues(context, fixture, paths::tasks, kTaskKeys),
                     inEveryCopy(fixture, {taskRow("Mount the lens", "inProgress", 1)}));
        openCardMenu(app, QStringLiteral("inProgress"));
        chooseMenuEntry(app, 2); // "Add to Completed"
        QTRY_VERIFY(inside(app, QStringLiteral("taskList_completed"), QStringLiteral("taskCardTitle")));
        QTRY_COMPARE(storedValues(context, fixture, paths::tasks, kTaskKeys),
                     inEveryCopy(fixture, {taskRow("Mount the lens", "completed", 1)}));

        // A new title; everything else stays, the priority too: the form opens on "High Priority".
        openCardMenu(app, QStringLiteral("completed"));
        chooseMenuEntry(app, 3); // "Edit"
        QTRY_VERIFY(app.item(QStringLiteral("editTaskPopUp")));
        audit(app, QStringLiteral("edit task form"));
        QVERIFY(app.item(QStringLiteral("taskPriority_1"))->property("checked").toBool());
        app.wheelIntoView(QStringLiteral("taskNameField"), QStringLiteral("taskFormScroll"));
        app.type(QStringLiteral("taskNameField"), QStringLiteral("Mount and glue the lens"));
        app.wheelIntoView(QStringLiteral("taskFormSave"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskFormSave"));
        QTRY_VERIFY(app.snackTitles().contains(QStringLiteral("task updated successfully")));
        QTRY_COMPARE(storedValues(context, fixture, paths::tasks, kTaskKeys),
                     inEveryCopy(fixture, {taskRow("Mount and glue the lens", "completed", 1)}));
        // The card took the edit in place: still open, with the new title.
        QTRY_COMPARE(inside(app, QStringLiteral("taskList_completed"), QStringLiteral("taskCardTitle"))
                         ->property("text")
                         .toString(),
                     QStringLiteral("Mount and glue the lens"));
        QVERIFY(inside(app, QStringLiteral("taskList_completed"), QStringLiteral("taskCard"))
                    ->property("expanded")
                    .toBool());

        openCardMenu(app, QStringLiteral("completed"));
        chooseMenuEntry(app, 4); // "Delete"
        QTRY_VERIFY(app.item(QStringLiteral("boardEmptyText")));
        QTRY_COMPARE(storedValues(context, fixture, paths::tasks, kTaskKeys), inEveryCopy(fixture, {}));

        // Assets: add, edit (the link is retyped), delete.
        const QStringList assetKeys{"path", "pathName"};
        app.click(QStringLiteral("assetsMenuButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("assetsDrawer")));
        app.click(QStringLiteral("addAssetButton"));
        QTRY_VERIFY(app.item(QStringLiteral("addAssetPopUp")));
        audit(app, QStringLiteral("add asset form"));
        submitAssetForm(app, QStringLiteral(" https://example.org/drawings "), QStringLiteral("Drawings"));
        QTRY_COMPARE(storedValues(context, fixture, paths::assets, assetKeys),
                     inEveryCopy(fixture, {"https://example.org/drawings|Drawings"}));
        openAssetMenu(app);
        QTRY_VERIFY(app.item(QStringLiteral("assetEdit")));
        audit(app, QStringLiteral("asset menu"));
        app.click(QStringLiteral("assetEdit"));
        QTRY_VERIFY(app.item(QStringLiteral("editAssetPopUp")));
        submitAssetForm(app, QStringLiteral("https://example.org/drawings"), QStringLiteral("Technical drawings"));
        QTRY_COMPARE(storedValues(context, fixture, paths::assets, assetKeys),
                     inEveryCopy(fixture, {"https://example.org/drawings|Technical drawings"}));
        openAssetMenu(app);
        QTRY_VERIFY(app.item(QStringLiteral("assetDelete")));
        app.click(QStringLiteral("assetDelete"));
        QTRY_COMPARE(storedValues(context, fixture, paths::assets, assetKeys), inEveryCopy(fixture, {}));
        // A press on the dimmed page beside the drawer closes it.
        QTest::mouseClick(app.window(), Qt::LeftButton, Qt::NoModifier, QPoint(1000, 450));
        QTRY_VERIFY(!app.item(QStringLiteral("assetsSectionDrawer")));

        // A comment, sent with the send control.
        app.type(QStringLiteral("commentInput"), QStringLiteral("Lens mounted."));
        app.click(QStringLiteral("sendCommentButton"));
        const QStringList noteKeys{"type", "comment", "username", "filename"};
        QTRY_COMPARE(storedValues(context, fixture, paths::comments, noteKeys),
                     inEveryCopy(fixture, {"text|Lens mounted.|Ada Lovelace|<absent>"}));
        QTRY_COMPARE(app.item(QStringLiteral("commentInput"))->property("text").toString(), QString());
        QTRY_VERIFY(app.item(QStringLiteral("messageText")));

        // A file shared from the attach control: the message area follows the upload, then
        // shows the file row, and every copy holds the file note.
        QTemporaryDir files;
        const QByteArray content = test::patterned(300000);
        test::writeFile(files.filePath(QStringLiteral("report.final.pdf")), content);
        QQuickItem *notes = app.item(QStringLiteral("notesSection"));
        QVERIFY(notes);
        QStringList looks;
        auto *controller = context.registry.find<ProjectController>();
        QVERIFY(controller);
        test::recordAreaStates(controller, notes, looks);
        app.click(QStringLiteral("attachFileButton"));
        test::answerFileDialog(app, files.filePath(QStringLiteral("report.final.pdf")), false);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("messageFile")), 20000);
        audit(app, QStringLiteral("dashboard with notes"));
        QVERIFY2(looks.contains(QStringLiteral("starting")), qPrintable(looks.join(',')));
        QCOMPARE(looks.last(), QStringLiteral("list"));
        QTRY_COMPARE(storedValues(context, fixture, paths::comments, {"type", "username", "filename"}),
                     inEveryCopy(fixture, {"file|Ada Lovelace|report.final.pdf", "text|Ada Lovelace|<absent>"}));

        // Saved back: the dialog suggests "report"; ".pdf" is added to the chosen name.
        app.click(QStringLiteral("messageFile"));
        test::answerFileDialog(app, files.filePath(QStringLiteral("copy")), true);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(files.filePath(QStringLiteral("copy.pdf"))), 20000);
        QTRY_COMPARE(test::readFile(files.filePath(QStringLiteral("copy.pdf"))), content);

        // Every control met on the way was named, every text readable.
        QVERIFY2(g_faults.isEmpty(), qPrintable(g_faults.join(QLatin1Char('\n'))));
    }

    // Escape on the dashboard closes every form, picker, menu and drawer, one at a time from the
    // top, and a task form closed by it forgets what was typed, as "Cancel" does.
    void escapeOnTheDashboard()
    {
        test::TempWorkspace workspace;
        StartupOptions options;
        options.workspaceDir = workspace.path();
        AppContext context;
        createBackends(options, context);
        SharedProject fixture(context, twoMembers(), demoHeader());
        const Task stored{"Mount the lens", "3D Design", "Both sides", "@Ada Lovelace", "", "2025/3/7",
                          "2025/4/1",       2,           "todo"};
        for (const Account &a : fixture.accounts)
            test::await(context.store->add(paths::tasks(a.uid, fixture.projectId), stored.toJson()));
        AppDriver app(context);
        QVERIFY(app.window());
        app.window()->resize(1600, 900);
        openDashboard(app, fixture.accounts[0], fixture.projectId);
        if (QTest::currentTestFailed())
            return;
        const auto escape = [&app] { QTest::keyClick(app.window(), Qt::Key_Escape); };

        // The add task form, with the member picker, the calendar and the phase list opened from it.
        test::useDashboardShortcut(app, QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(app.item(QStringLiteral("addNewTaskPopUp")));
        app.wheelIntoView(QStringLiteral("taskNameField"), QStringLiteral("taskFormScroll"));
        app.type(QStringLiteral("taskNameField"), QStringLiteral("Half typed"));
        app.wheelIntoView(QStringLiteral("taskPilotField"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskPilotField"));
        QTRY_VERIFY(app.item(QStringLiteral("namePicker")));
        escape();
        QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
        QVERIFY(app.item(QStringLiteral("addNewTaskPopUp")));
        app.wheelIntoView(QStringLiteral("taskStartDateField"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskStartDateField"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("taskDatePicker")));
        escape();
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("taskDatePicker")));
        QVERIFY(app.item(QStringLiteral("addNewTaskPopUp")));
        app.wheelIntoView(QStringLiteral("taskPhaseField"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskPhaseField"));
        QTRY_VERIFY(app.item(QStringLiteral("taskPhaseField"))
                        ->property("popup")
                        .value<QObject *>()
                        ->property("opened")
                        .toBool());
        escape();
        QTRY_VERIFY(!app.item(QStringLiteral("taskPhaseField"))
                         ->property("popup")
                         .value<QObject *>()
                         ->property("visible")
                         .toBool());
        QVERIFY(app.item(QStringLiteral("addNewTaskPopUp")));
        escape();
        QTRY_VERIFY(!app.item(QStringLiteral("addNewTaskPopUp")));
        QTRY_VERIFY(!app.anyPopupShown());
        test::useDashboardShortcut(app, QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(app.item(QStringLiteral("addNewTaskPopUp")));
        app.wheelIntoView(QStringLiteral("taskNameField"), QStringLiteral("taskFormScroll"));
        QCOMPARE(app.item(QStringLiteral("taskNameField"))->property("text").toString(), QString());
        escape();
        QTRY_VERIFY(!app.anyPopupShown());

        // A card's actions menu, and the edit form: what was typed there is neither stored nor
        // shown again.
        QTRY_VERIFY(inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCard")));
        QQuickItem *card = inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCard"));
        test::expandTaskCard(app, card);
        test::openTaskMenu(app, card);
        escape();
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("taskActionsMenu")));
        QTRY_VERIFY(!app.anyPopupShown());
        test::openTaskMenu(app, card);
        chooseMenuEntry(app, 3); // "Edit"
        QTRY_VERIFY(app.item(QStringLiteral("editTaskPopUp")));
        app.wheelIntoView(QStringLiteral("taskNameField"), QStringLiteral("taskFormScroll"));
        app.type(QStringLiteral("taskNameField"), QStringLiteral("Renamed"));
        escape();
        QTRY_VERIFY(!app.item(QStringLiteral("editTaskPopUp")));
        QTRY_VERIFY(!app.anyPopupShown());
        QCOMPARE(storedValues(context, fixture, paths::tasks, {"taskTitle"}), inEveryCopy(fixture, {"Mount the lens"}));
        test::openTaskMenu(app, card);
        chooseMenuEntry(app, 3);
        QTRY_VERIFY(app.item(QStringLiteral("editTaskPopUp")));
        app.wheelIntoView(QStringLiteral("taskNameField"), QStringLiteral("taskFormScroll"));
        QCOMPARE(app.item(QStringLiteral("taskNameField"))->property("text").toString(), QString());
        escape();
        QTRY_VERIFY(!app.anyPopupShown());

        // The assets drawer and the asset form opened from it: the form first, then the drawer.
        app.click(QStringLiteral("assetsMenuButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("assetsDrawer")));
        app.click(QStringLiteral("addAssetButton"));
        QTRY_VERIFY(app.item(QStringLiteral("addAssetPopUp")));
        escape();
        QTRY_VERIFY(!app.item(QStringLiteral("addAssetPopUp")));
        QVERIFY(app.drawerOpened(QStringLiteral("assetsDrawer")));
        escape();
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("assetsDrawer")));
        QTRY_VERIFY(!app.item(QStringLiteral("assetsSectionDrawer")));

        // The end drawer.
        app.click(QStringLiteral("initialBadge"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("endDrawer")));
        escape();
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("endDrawer")));
        QTRY_VERIFY(!app.anyPopupShown());
        QCOMPARE(app.stack().last(), QStringLiteral("ProjectDashboard"));
    }

    void screenshotsAtThreeWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1300") << 1300;
        QTest::newRow("1600") << 1600;
        QTest::newRow("2000") << 2000;
    }
    void screenshotsAtThreeWidths()
    {
        QFETCH(int, width);
        test::TempWorkspace workspace;
        StartupOptions options;
        options.workspaceDir = workspace.path();
        AppContext context;
        createBackends(options, context);
        SharedProject fixture(context, twoMembers(), demoHeader());
        const Account &ada = fixture.accounts[0];
        const Account &bob = fixture.accounts[1];
        const QString pid = fixture.projectId;
        const QStringList statuses{QStringLiteral("todo"), QStringLiteral("inProgress"), QStringLiteral("completed")};
        for (int i = 0; i < 7; ++i) {
            Task task{QStringLiteral("Task %1 of the bench").arg(i + 1),
                      i % 2 ? "Optical Design" : "3D Design",
                      QStringLiteral("Align the mounts and measure the focal length again."),
                      "@Ada Lovelace",
                      i % 3 ? "@Bob Ray" : "",
                      "2025/3/7",
                      QStringLiteral("2025/4/%1").arg(i + 1),
                      (i % 3) + 1,
                      statuses[i % 3]};
            for (const Account &a : fixture.accounts)
                test::await(context.store->add(paths::tasks(a.uid, pid), task.toJson()));
        }
        for (const Account &a : fixture.accounts) {
            test::await(context.store->add(paths::assets(a.uid, pid), Fields{{"type", Value::null()},
                                                                             {"path", "https://www.qt.io/"},
                                                                             {"pathName", "Toolkit"},
                                                                             {"created", "1700000000"}}));
            test::await(
                context.store->add(paths::comments(a.uid, pid),
                                   Fields{{"type", "text"},
                                          {"comment", "Kick-off done: the board holds this month's work."},
                                          {"username", bob.name},
                                          {"created", Value::timestamp(QDateTime::currentDateTimeUtc().addDays(-2))}}));
            test::await(context.store->add(paths::comments(a.uid, pid),
                                           Fields{{"type", "file"},
                                                  {"comment", "https://files.example/measurements.csv"},
                                                  {"username", ada.name},
                                                  {"filename", "measurements.csv"},
                                                  {"created", Value::timestamp(QDateTime::currentDateTimeUtc())}}));
        }

        AppDriver app(context);
        QVERIFY(app.window());
        app.window()->resize(width, 900);
        openDashboard(app, ada, pid);
        QTRY_VERIFY(app.item(QStringLiteral("taskList_completed")));
        // After the sign-in's snack bar has gone.
        QTRY_VERIFY_WITH_TIMEOUT(!app.item(QStringLiteral("snackBarTitle")), 8000);
        QTest::qWait(300);
        saveScreenshot(app, QStringLiteral("dashboard-%1").arg(width));
    }

    // A card the list has scrolled away and keeps for reuse is hidden, not only left undrawn:
    // otherwise it stays in the accessible tree as a stray copy of a task (and end-to-end steps
    // find two cards where one shows).
    void scrolledAwayCardsLeaveTheTree()
    {
        test::TempWorkspace workspace;
        StartupOptions options;
        options.workspaceDir = workspace.path();
        AppContext context;
        createBackends(options, context);
        SharedProject fixture(context, twoMembers(), demoHeader());
        for (int i = 0; i < 40; ++i) {
            const Task task{QStringLiteral("Task %1").arg(i + 1),
                            "3D Design",
                            QStringLiteral("Align the mounts."),
                            "@Ada Lovelace",
                            "",
                            "2025/3/7",
                            "2025/4/1",
                            1,
                            "todo"};
            for (const Account &a : fixture.accounts)
                test::await(context.store->add(paths::tasks(a.uid, fixture.projectId), task.toJson()));
        }
        AppDriver app(context);
        QVERIFY(app.window());
        app.window()->resize(1600, 900);
        openDashboard(app, fixture.accounts[0], fixture.projectId);
        QTRY_VERIFY(app.item(QStringLiteral("taskList_todo")));
        auto *list = qobject_cast<QQuickItem *>(app.item(QStringLiteral("taskList_todo")));
        QTRY_COMPARE(list->property("count").toInt(), 40);

        // Down by a third of the view at a time, as a wheel would move it.
        for (int step = 0; step < 200 && !list->property("atYEnd").toBool(); ++step) {
            list->setProperty("contentY", list->property("contentY").toReal() + list->height() / 3);
            QTest::qWait(20);
        }
        QTRY_VERIFY(list->property("atYEnd").toBool());
        app.waitUntilSettled();

        // What the list holds lies within its cache reach of the view; anything else visible is
        // a card put aside for reuse.
        // (the list's cache reach is 400 past either edge of the view; its current item, the first
        // card, is always kept where it stands).
        const QRectF reach = list->mapRectToScene(QRectF(0, -400, list->width(), list->height() + 800));
        QStringList stray;
        for (QQuickItem *card : app.visibleItems(QStringLiteral("taskCard"))) {
            if (!list->isAncestorOf(card) || card == list->property("currentItem").value<QQuickItem *>())
                continue;
            if (!reach.intersects(card->mapRectToScene(card->boundingRect())))
                stray.append(card->property("taskTitle").toString());
        }
        QVERIFY2(stray.isEmpty(), qPrintable(QStringLiteral("visible outside the list: ") + stray.join(", ")));
    }

    // A project whose copy cannot be read does not leave the user on a spinner: the page says so
    // at once, well before its patience runs out, and "Try again" loads it once it is there.
    void aProjectThatCannotLoadOffersAWayOut()
    {
        test::TempWorkspace workspace;
        StartupOptions options;
        options.workspaceDir = workspace.path();
        AppContext context;
        createBackends(options, context);
        SharedProject fixture(context, twoMembers(), demoHeader());
        const Account &ada = fixture.accounts[0];
        const QString copy = paths::project(ada.uid, fixture.projectId);
        const Document header = test::await(context.store->get(copy));
        test::await(context.store->remove(copy));

        AppDriver app(context);
        QVERIFY(app.window());
        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);
        test::signIn(app, ada.email, ada.password);
        QTRY_COMPARE_WITH_TIMEOUT(app.stack(),
                                  (QStringList{QStringLiteral("AuthScreen"), QStringLiteral("RecentProjects")}), 20000);
        app.waitUntilSettled();
        QElapsedTimer shown;
        shown.start();
        app.context().navigator.push(QStringLiteral("ProjectDashboard"),
                                     {{QStringLiteral("projectId"), fixture.projectId}});
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("dashboardLoadFailed")), 5000);
        QVERIFY(shown.elapsed() < 5000);
        QVERIFY(!app.item(QStringLiteral("dashboardSpinner")));
        QVERIFY(app.item(QStringLiteral("dashboardHome")));

        test::await(context.store->set(copy, header.fields));
        app.click(QStringLiteral("dashboardRetry"));
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("dashboardBody")), 5000);
        QVERIFY(!app.item(QStringLiteral("dashboardLoadFailed")));
    }
};

QTEST_MAIN(TestE2eDashboard)
#include "test_e2e_dashboard.moc"
