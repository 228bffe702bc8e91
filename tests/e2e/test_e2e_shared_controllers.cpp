// The controllers pages share, walked by mouse on a local workspace: the page that registers one
// holds it while it is in the stack and releases it when it leaves; later pages take the same one;
// the dialogs work on the controller of the page that opens them.

#include "controllers/accounts/profile_controller.h"
#include "controllers/dashboard/project_controller.h"
#include "route_steps.h"
#include "support/workspace_seed.h"

#include <QPointer>
#include <QTest>

using namespace orbel;
using test::AppDriver;

namespace {

ProjectController *projectController(AppDriver &app)
{
    return app.context().registry.find<ProjectController>();
}

// Leaves the page on top as the app bar's back arrow does (the dashboard shows none).
void pop(AppDriver &app, const QString &expectedPage)
{
    app.context().navigator.pop();
    test::expectPage(app, expectedPage);
}

ProfileController *profileController(AppDriver &app)
{
    return app.context().registry.find<ProfileController>();
}

// The controller the open dialog of that name works on, as its opener handed it over: the
// dialog's `controller`, or that of the object named `holder` inside it.
QObject *dialogController(AppDriver &app, const QString &dialog, const QString &holder = {})
{
    QObject *shown = app.item(dialog);
    QObject *owner = shown && !holder.isEmpty() ? shown->findChild<QObject *>(holder) : shown;
    return owner ? owner->property("controller").value<QObject *>() : nullptr;
}

} // namespace

class TestE2eSharedControllers : public QObject {
    Q_OBJECT
private slots:
    void registeredByThePageReleasedWithItSharedByLaterPages()
    {
        test::LocalAppWorkspace local;
        QVERIFY(local.isValid());
        AppContext &context = local.context;
        const auto ada = test::seedAccount(context, "Ada Lovelace", "ada@example.com", "analytical-engine");
        QString ids[2];
        const QString titles[2] = {QStringLiteral("Lens Rig"), QStringLiteral("Telescope")};
        for (int i = 0; i < 2; ++i) {
            test::SeededProject project;
            project.header = Fields{{"title", titles[i]}, {"subtitle", "Optics"}, {"lead", ada.name}, {"copilot", ""}};
            ids[i] = test::seedProject(context, {ada}, project);
        }

        AppDriver app(context);
        QVERIFY(app.window());
        // Wide enough for the assets section beside the board.
        app.window()->resize(2000, 1200);
        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList({"AuthScreen"}), 10000);
        QVERIFY(!profileController(app));
        test::signIn(app, ada.email, ada.password);
        test::expectPage(app, QStringLiteral("RecentProjects"), 20000);
        // The home screen registered the profile; nothing has registered a project controller.
        const QPointer<ProfileController> profile = profileController(app);
        QVERIFY(profile);
        QVERIFY(!projectController(app));

        // The create project dialog registers one for itself, released when it closes.
        app.click(QStringLiteral("createProjectButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("createProjectPopUp")));
        QPointer<ProjectController> fromDialog = projectController(app);
        QVERIFY(fromDialog);
        app.click(QStringLiteral("cancelProjectButton"));
        QTRY_VERIFY(fromDialog.isNull());
        QVERIFY(!projectController(app));

        // The first dashboard registers the project controller; its dialogs work on it.
        QTRY_VERIFY(app.itemNamed(QStringLiteral("projectTile"), titles[0]));
        app.click(QStringLiteral("projectTile"), titles[0]);
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        const QPointer<ProjectController> shared = projectController(app);
        QVERIFY(shared);
        QCOMPARE(app.item(QStringLiteral("ProjectDashboard"))->property("controller").value<QObject *>(),
                 shared.data());
        QTRY_COMPARE(shared->project().value(QStringLiteral("title")).toString(), titles[0]);

        app.click(QStringLiteral("addAssetButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("addAssetPopUp")));
        QCOMPARE(dialogController(app, QStringLiteral("addAssetPopUp")), shared.data());
        app.click(QStringLiteral("assetCancel"));
        QTRY_VERIFY(!app.anyPopupShown());

        test::useDashboardShortcut(app, QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("addNewTaskPopUp")));
        QCOMPARE(dialogController(app, QStringLiteral("addNewTaskPopUp")), shared.data());
        QCOMPARE(dialogController(app, QStringLiteral("addNewTaskPopUp"), QStringLiteral("taskForm")), shared.data());
        // The form hands it on to the member picker it opens.
        app.wheelIntoView(QStringLiteral("taskPilotField"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskPilotField"));
        QTRY_VERIFY(app.item(QStringLiteral("namePicker")));
        QCOMPARE(dialogController(app, QStringLiteral("namePicker")), shared.data());
        QTRY_VERIFY(app.itemNamed(QStringLiteral("pickerItem"), ada.name));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
        app.wheelIntoView(QStringLiteral("taskFormCancel"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskFormCancel"));
        QTRY_VERIFY(!app.anyPopupShown());

        // A second home screen takes the profile, a second dashboard the project controller, and
        // makes it load its own project.
        test::useDashboardShortcut(app, QStringLiteral("homeShortcut"));
        test::expectPage(app, QStringLiteral("RecentProjects"));
        QCOMPARE(profileController(app), profile.data());
        QTRY_VERIFY(app.itemNamed(QStringLiteral("projectTile"), titles[1]));
        app.click(QStringLiteral("projectTile"), titles[1]);
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        QCOMPARE(app.stack(), QStringList({"AuthScreen", "RecentProjects", "ProjectDashboard", "RecentProjects",
                                           "ProjectDashboard"}));
        QCOMPARE(projectController(app), shared.data());
        QCOMPARE(shared->projectId(), ids[1]);
        QTRY_COMPARE(shared->project().value(QStringLiteral("title")).toString(), titles[1]);

        // Leaving the later pages releases nothing; the first dashboard follows the new project.
        pop(app, QStringLiteral("RecentProjects"));
        pop(app, QStringLiteral("ProjectDashboard"));
        QCOMPARE(projectController(app), shared.data());
        QCOMPARE(profileController(app), profile.data());
        QTRY_VERIFY(app.item(QStringLiteral("projectTitle")));
        QTRY_COMPARE(app.item(QStringLiteral("projectTitle"))->property("text").toString().toUpper(),
                     titles[1].toUpper());

        // The page that registered it leaves the stack: the controller goes with it, and the next
        // dashboard registers a new one.
        pop(app, QStringLiteral("RecentProjects"));
        QTRY_VERIFY(shared.isNull());
        QVERIFY(!projectController(app));
        QCOMPARE(profileController(app), profile.data());
        app.click(QStringLiteral("projectTile"), titles[0]);
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY(projectController(app));
        QCOMPARE(projectController(app)->projectId(), ids[0]);

        // Signing out removes every page, and every controller they registered with it.
        int stateChanges = 0;
        QObject::connect(context.auth.get(), &AuthService::stateChanged, [&stateChanges] { ++stateChanges; });
        test::signOutFromTheDrawer(app, stateChanges);
        QCOMPARE(app.stack(), QStringList({"AuthScreen"}));
        QTRY_VERIFY(profile.isNull());
        QTRY_VERIFY(!projectController(app));
    }
};

QTEST_MAIN(TestE2eSharedControllers)
#include "test_e2e_shared_controllers.moc"
