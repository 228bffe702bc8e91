// Every way between the screens, walked on a local workspace by mouse and keys only, and one
// change (a task added from the assets section) followed into every member's stored copy, onto
// the board and into the timeline.

#include "controllers/dashboard/project_controller.h"
#include "route_steps.h"
#include "support/workspace_seed.h"

#include <QTest>

using namespace orbel;
using test::AppDriver;

namespace {

// The ways between screens, one line each: where from, what the user does, where to.
const QStringList kRoutes{
    "start: always -> SplashScreen",
    "any: signed out -> AuthScreen alone",
    "any: signed in -> RecentProjects pushed",
    "RecentProjects: a project tile -> ProjectDashboard of that project",
    "RecentProjects: See all -> SeeAllProjects",
    "RecentProjects: Create New Project -> the new project's ProjectDashboard",
    "SeeAllProjects: a project tile -> ProjectDashboard of that project",
    "app bar: back arrow -> the previous screen",
    "app bar: logo -> a new RecentProjects pushed",
    "app bar: initial badge, LOGOUT -> AuthScreen alone",
    "ProjectDashboard: Add new task -> the add task form",
    "ProjectDashboard: Manage project members -> ProjectMembersList",
    "ProjectDashboard: Home -> RecentProjects pushed",
    "ProjectDashboard: Timeline -> Timeline",
    "ProjectMembersList: manage link -> SelectProjectMembers pushed",
    "SelectProjectMembers: Done -> back to ProjectMembersList",
};

const QString kRig = QStringLiteral("Lens Rig");

ProjectController *projectController(AppDriver &app)
{
    return app.context().registry.find<ProjectController>();
}

QStringList pages(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out.append(QString::fromLatin1(n));
    return out;
}

// The tasks of one member's copy, each as "title|status|start|end".
QStringList storedTasks(AppContext &context, const QString &uid, const QString &projectId)
{
    QStringList out;
    for (const Document &d : test::await(context.store->list(paths::tasks(uid, projectId))))
        out.append(
            QStringList{d.string("taskTitle"), d.string("status"), d.string("startDate"), d.string("endDate")}.join(
                QLatin1Char('|')));
    out.sort();
    return out;
}

// Whether the chart shows a row labelled `title`.
bool rowLabelled(AppDriver &app, const QString &title)
{
    const auto labels = app.visibleItems(QStringLiteral("ganttRowLabel"));
    return std::any_of(labels.begin(), labels.end(), [&](QQuickItem *label) {
        return label->property("text").toString().compare(title, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

class TestE2eRoutes : public QObject {
    Q_OBJECT
private slots:
    void everyRouteAndTheRoadOfOneChange()
    {
        test::LocalAppWorkspace local;
        QVERIFY(local.isValid());
        AppContext &context = local.context;
        const auto ada = test::seedAccount(context, "Ada Lovelace", "ada@example.com", "analytical-engine");
        const auto bob = test::seedAccount(context, "Bob Ray", "bob@example.com", "difference-engine");
        test::SeededProject rig;
        rig.header = Fields{{"title", kRig},
                            {"subtitle", "A test bench for the new optics"},
                            {"lead", ada.name},
                            {"copilot", bob.name}};
        // One task already done, so the board shows its columns (an empty board shows one text).
        const QString done = QStringLiteral("Grind the mirror|completed|2025/3/1|2025/3/9");
        rig.tasks = {Fields{{"taskTitle", "Grind the mirror"},
                            {"phase", "3D Design"},
                            {"taskDescription", ""},
                            {"pilot", ""},
                            {"copilot", ""},
                            {"startDate", "2025/3/1"},
                            {"endDate", "2025/3/9"},
                            {"status", "completed"},
                            {"priorityLevel", 2}}};
        const QString rigId = test::seedProject(context, {ada, bob}, rig);
        // Five more of Ada's own, so her home screen offers "See all".
        for (int i = 1; i <= 5; ++i) {
            test::SeededProject other;
            other.header = Fields{{"title", QStringLiteral("Bench %1").arg(i)},
                                  {"subtitle", "Another bench"},
                                  {"lead", "assign lead"},
                                  {"copilot", "assign co-pilot"}};
            test::seedProject(context, {ada}, other);
        }

        QStringList walked;
        int stateChanges = 0;
        QObject::connect(context.auth.get(), &AuthService::stateChanged, [&stateChanges] { ++stateChanges; });
        AppDriver app(context);
        QVERIFY(app.window());

        QCOMPARE(app.stack(), pages({"SplashScreen"}));
        QTRY_VERIFY(app.item(QStringLiteral("SplashScreen")));
        walked.append(kRoutes[0]);
        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), pages({"AuthScreen"}), 10000);
        walked.append(kRoutes[1]);

        // Ada signs in, goes to all her projects and opens the shared one from the grid.
        test::signIn(app, ada.email, ada.password);
        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), pages({"AuthScreen", "RecentProjects"}), 20000);
        test::expectPage(app, QStringLiteral("RecentProjects"));
        walked.append(kRoutes[2]);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("seeAllTile")), 10000);
        app.click(QStringLiteral("seeAllTile"));
        test::expectPage(app, QStringLiteral("SeeAllProjects"));
        QCOMPARE(app.stack(), pages({"AuthScreen", "RecentProjects", "SeeAllProjects"}));
        walked.append(kRoutes[4]);
        QTRY_VERIFY(app.itemNamed(QStringLiteral("projectTile"), kRig));
        app.click(QStringLiteral("projectTile"), kRig);
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY(projectController(app));
        QCOMPARE(projectController(app)->projectId(), rigId);
        QTRY_COMPARE(projectController(app)->project().value(QStringLiteral("title")).toString(), kRig);
        walked.append(kRoutes[6]);

        // The road of one change: "Add new task", the form, "Add Task".
        test::useDashboardShortcut(app, QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("addNewTaskPopUp")));
        walked.append(kRoutes[10]);
        app.wheelIntoView(QStringLiteral("taskNameField"), QStringLiteral("taskFormScroll"));
        app.type(QStringLiteral("taskNameField"), QStringLiteral("Mount the lens"));
        app.type(QStringLiteral("taskDescriptionField"), QStringLiteral("Both sides"));
        test::pickTaskDate(app, QStringLiteral("taskStartDateField"), 1, 3);
        test::pickTaskDate(app, QStringLiteral("taskEndDateField"), 2, 12);
        if (QTest::currentTestFailed())
            return;
        ProjectController *controller = projectController(app);
        // While the controller writes, every column of the board shows its waiting text.
        QStringList waitingColumns;
        const auto watch = QObject::connect(controller, &ProjectController::isTaskUpdatingChanged, [&] {
            if (!controller->isTaskUpdating())
                return;
            for (const char *status : {"todo", "inProgress", "completed"})
                if (test::inside(app, QStringLiteral("taskPanel_") + status, QStringLiteral("taskBusy_") + status))
                    waitingColumns.append(QString::fromLatin1(status));
        });
        app.wheelIntoView(QStringLiteral("taskFormSave"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskFormSave"));
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("addNewTaskPopUp")));
        QTRY_VERIFY_WITH_TIMEOUT(app.snackTitles().contains(QStringLiteral("task added successfully")), 20000);
        QObject::disconnect(watch);
        QCOMPARE(waitingColumns, QStringList({"todo", "inProgress", "completed"}));
        QTRY_VERIFY(!controller->isTaskUpdating());
        const QString added = QStringList{QStringLiteral("Mount the lens"), QStringLiteral("todo"),
                                          test::storedTaskDate(1, 3), test::storedTaskDate(2, 12)}
                                  .join(QLatin1Char('|'));
        QStringList expected{added, done};
        expected.sort();
        QCOMPARE(storedTasks(context, ada.uid, rigId), expected);
        QCOMPARE(storedTasks(context, bob.uid, rigId), expected);
        QTRY_VERIFY(test::inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCardTitle")));
        QCOMPARE(test::inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCardTitle"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("Mount the lens"));

        // The members list, the selection screen and back with "Done".
        test::useDashboardShortcut(app, QStringLiteral("manageMembersShortcut"));
        test::expectPage(app, QStringLiteral("ProjectMembersList"));
        walked.append(kRoutes[11]);
        QTRY_VERIFY(app.item(QStringLiteral("manageMembersLink")));
        app.click(QStringLiteral("manageMembersLink"));
        test::expectPage(app, QStringLiteral("SelectProjectMembers"));
        QCOMPARE(app.stack(), pages({"AuthScreen", "RecentProjects", "SeeAllProjects", "ProjectDashboard",
                                     "ProjectMembersList", "SelectProjectMembers"}));
        walked.append(kRoutes[14]);
        // "Done" needs a lead and a co-pilot chosen on this screen.
        for (const auto &[box, who] : {std::pair{"leadBox", ada.name}, std::pair{"copilotBox", bob.name}}) {
            QTRY_VERIFY(app.item(QString::fromLatin1(box)));
            app.click(QString::fromLatin1(box));
            QTRY_VERIFY(app.itemNamed(QStringLiteral("pickerItem"), who));
            app.click(QStringLiteral("pickerItem"), who);
            QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
        }
        QTRY_VERIFY(app.item(QStringLiteral("doneButton")));
        app.click(QStringLiteral("doneButton"));
        test::expectPage(app, QStringLiteral("ProjectMembersList"));
        QTRY_VERIFY_WITH_TIMEOUT(app.snackTitles().contains(QStringLiteral("Members updated successfully")), 20000);
        QCOMPARE(app.stack().size(), 5);
        walked.append(kRoutes[15]);
        test::goBack(app, QStringLiteral("ProjectDashboard"));
        QCOMPARE(app.stack().size(), 4);
        walked.append(kRoutes[7]);

        // The timeline shows the new task.
        test::useDashboardShortcut(app, QStringLiteral("timelineShortcut"));
        test::expectPage(app, QStringLiteral("Timeline"));
        QTRY_VERIFY(rowLabelled(app, QStringLiteral("Mount the lens")));
        walked.append(kRoutes[13]);
        test::goBack(app, QStringLiteral("ProjectDashboard"));

        // Home from the dashboard, then a new home from the logo.
        test::useDashboardShortcut(app, QStringLiteral("homeShortcut"));
        test::expectPage(app, QStringLiteral("RecentProjects"));
        QCOMPARE(app.stack().size(), 5);
        walked.append(kRoutes[12]);
        app.click(QStringLiteral("appBarLogo"));
        test::expectPage(app, QStringLiteral("RecentProjects"));
        QCOMPARE(app.stack().size(), 6);
        QCOMPARE(app.stack().mid(4), pages({"RecentProjects", "RecentProjects"}));
        walked.append(kRoutes[8]);

        // A new project through the dialog opens its own dashboard.
        app.click(QStringLiteral("createProjectButton"));
        QTRY_VERIFY(app.item(QStringLiteral("projectNameField")));
        app.type(QStringLiteral("projectNameField"), QStringLiteral("Telescope"));
        app.type(QStringLiteral("projectDescriptionField"), QStringLiteral("Grinding the mirror"));
        app.click(QStringLiteral("confirmProjectButton"));
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY(app.snackTitles().contains(QStringLiteral("Project created successfully")));
        QTRY_COMPARE(projectController(app)->project().value(QStringLiteral("title")).toString(),
                     QStringLiteral("Telescope"));
        const QString telescopeId = projectController(app)->projectId();
        QVERIFY(!telescopeId.isEmpty() && telescopeId != rigId);
        QCOMPARE(test::await(context.store->get(paths::project(ada.uid, telescopeId))).string("title"),
                 QStringLiteral("Telescope"));
        walked.append(kRoutes[5]);

        // Signing out from deep in the stack leaves the sign-in screen alone.
        QVERIFY(app.stack().size() > 3);
        test::signOutFromTheDrawer(app, stateChanges);
        QCOMPARE(app.stack(), pages({"AuthScreen"}));
        walked.append(kRoutes[9]);

        // Bob holds only the shared project: its tile is on his home screen.
        test::signIn(app, bob.email, bob.password);
        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), pages({"AuthScreen", "RecentProjects"}), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.itemNamed(QStringLiteral("projectTile"), kRig), 10000);
        app.click(QStringLiteral("projectTile"), kRig);
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY(projectController(app));
        QCOMPARE(projectController(app)->projectId(), rigId);
        // His copy shows the task Ada added.
        QTRY_VERIFY(test::inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCardTitle")));
        walked.append(kRoutes[3]);

        QStringList missing;
        for (const QString &route : kRoutes)
            if (!walked.contains(route))
                missing.append(route);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not walked: ") + missing.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestE2eRoutes)
#include "test_e2e_routes.moc"
