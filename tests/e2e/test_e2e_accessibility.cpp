#include "accessibility_audit.h"
#include "route_steps.h"
#include "support/workspace_seed.h"

#include <QAccessible>
#include <QTest>

using namespace orbel;
using test::AppDriver;

namespace {

// Every screen and dialog, as assistive tools see it: each control named, each text read.
class Audit {
public:
    explicit Audit(AppDriver &app) : m_app(app) {}

    void check(const QString &where)
    {
        // The splash is drawn before the navigation stack exists.
        if (m_app.window()->findChild<QQuickItem *>(QStringLiteral("navigationStack")))
            m_app.waitUntilSettled();
        // Let bindings and layouts that follow a page change or an opening dialog finish.
        QTest::qWait(100);
        const QStringList faults = test::accessibilityFaults(m_app.window());
        const auto counts = test::lastAuditCounts();
        qInfo("%s: %d nodes, %d controls, %d texts, %d faults", qPrintable(where), counts.nodes, counts.controls,
              counts.texts, int(faults.size()));
        QVERIFY2(counts.controls > 0 || where == QStringLiteral("SplashScreen"),
                 qPrintable(where + QStringLiteral(": no control at all was found")));
        for (const QString &fault : faults) {
            // Each fault is printed where it is first met.
            if (!m_seen.contains(fault))
                qInfo("  %s", qPrintable(fault));
            m_seen.insert(fault);
            m_faults.append(where + QStringLiteral(": ") + fault);
        }
        m_visited.append(where);
    }

    const QStringList &faults() const { return m_faults; }
    const QStringList &visited() const { return m_visited; }

private:
    AppDriver &m_app;
    QStringList m_faults;
    QSet<QString> m_seen;
    QStringList m_visited;
};

// The titles of the tasks in one list of the board, as the dashboard holds them.
QStringList taskTitles(AppDriver &app, const char *status)
{
    auto *controller = app.context().registry.find<ProjectController>();
    if (!controller)
        return {};
    StoredEntriesModel *list = QLatin1String(status) == QLatin1String("todo")         ? controller->todoTasks()
                               : QLatin1String(status) == QLatin1String("inProgress") ? controller->inProgressTasks()
                                                                                      : controller->completedTasks();
    QStringList titles;
    for (int row = 0; row < list->count(); ++row)
        titles.append(list->get(row).value(QStringLiteral("taskTitle")).toString());
    return titles;
}

// The card of that title in the board's list of that status, opened, with its menu open.
void openMenuOf(AppDriver &app, const char *status, const QString &title)
{
    QQuickItem *card = nullptr;
    QTRY_VERIFY([&] {
        QQuickItem *list = app.item(QStringLiteral("taskList_") + QLatin1String(status));
        card = nullptr;
        for (QQuickItem *candidate : app.visibleItems(QStringLiteral("taskCard")))
            if (list && list->isAncestorOf(candidate) && candidate->property("taskTitle").toString() == title)
                card = candidate;
        return card != nullptr;
    }());
    if (!card->property("expanded").toBool())
        test::expandTaskCard(app, card);
    test::openTaskMenu(app, card);
}

// The moves and "Delete" of a task card's menu, each pressed once as assistive tools press it:
// "Task 1" goes from the to do list to completed, back to to do, on to in progress, and away.
void pressTaskMenuEntries(AppDriver &app)
{
    const QString title = QStringLiteral("Task 1");
    const struct {
        const char *from;
        int entry;
        const char *to;
    } moves[] = {{"todo", 2, "completed"}, {"completed", 1, "todo"}, {"todo", 1, "inProgress"}};
    for (const auto &move : moves) {
        openMenuOf(app, move.from, title);
        test::pressAccessibly(app, QStringLiteral("taskMenuEntry%1").arg(move.entry));
        QTRY_VERIFY2_WITH_TIMEOUT(taskTitles(app, move.to).contains(title)
                                      && !taskTitles(app, move.from).contains(title),
                                  qPrintable(QStringLiteral("entry %1 did not move the task from %2 to %3")
                                                 .arg(move.entry)
                                                 .arg(QLatin1String(move.from), QLatin1String(move.to))),
                                  10000);
        QTRY_VERIFY(!app.anyPopupShown());
    }
    openMenuOf(app, "inProgress", title);
    test::pressAccessibly(app, QStringLiteral("taskMenuEntry4"));
    QTRY_VERIFY2_WITH_TIMEOUT(!taskTitles(app, "inProgress").contains(title), "\"Delete\" left the task", 10000);
    QTRY_VERIFY(!app.anyPopupShown());
}

} // namespace

class TestE2eAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyScreenAndDialog()
    {
        test::LocalAppWorkspace local;
        QVERIFY(local.isValid());
        AppContext &context = local.context;
        const auto ada = test::seedAccount(context, "Ada Lovelace", "ada@example.com", "analytical-engine");
        const auto bob = test::seedAccount(context, "Bob Ray", "bob@example.com", "difference-engine");
        const auto cy = test::seedAccount(context, "Cy Young", "cy@example.com", "jacquard-loom");
        // A project with something in every part of the dashboard.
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
                               {"created", Value::timestamp(QDateTime::currentDateTimeUtc().addDays(-1))}},
                        Fields{{"type", "file"},
                               {"comment", "https://files.example/measurements.csv"},
                               {"username", ada.name},
                               {"filename", "measurements.csv"},
                               {"created", Value::timestamp(QDateTime::currentDateTimeUtc())}}};
        rig.assets = {Fields{{"type", Value::null()},
                             {"path", "https://www.qt.io/"},
                             {"pathName", "Toolkit"},
                             {"created", "1700000000"}}};
        test::seedProject(context, {ada, bob}, rig);
        // Five more, so the home screen offers "See all".
        for (int i = 1; i <= 5; ++i) {
            test::SeededProject project;
            project.header = Fields{{"title", QStringLiteral("Lens %1").arg(i)},
                                    {"subtitle", QStringLiteral("Optics bench %1").arg(i)},
                                    {"lead", "Ada Lovelace"},
                                    {"copilot", "Bob Ray"}};
            test::seedProject(context, {ada, bob}, project);
        }

        // As with a screen reader running.
        QAccessible::setActive(true);
        AppDriver app(context);
        QVERIFY(app.window());
        Audit audit(app);
        int stateChanges = 0;
        QObject::connect(context.auth.get(), &AuthService::stateChanged, [&stateChanges] { ++stateChanges; });

        QTRY_VERIFY(app.item(QStringLiteral("splashSentence")));
        audit.check(QStringLiteral("SplashScreen"));

        // The sign-in screen's three boxes.
        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));
        audit.check(QStringLiteral("AuthScreen, sign-in box"));
        app.click(QStringLiteral("forgotPasswordLink"));
        QTRY_VERIFY(app.item(QStringLiteral("resetBox")));
        audit.check(QStringLiteral("AuthScreen, reset box"));
        app.click(QStringLiteral("backButton"));
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));
        app.click(QStringLiteral("toSignupButton"));
        QTRY_VERIFY(app.item(QStringLiteral("signupBox")));
        audit.check(QStringLiteral("AuthScreen, sign-up box"));
        app.click(QStringLiteral("toLoginButton"));
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));

        // A home screen without projects.
        test::signIn(app, cy.email, cy.password);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("noProjectsText")), 20000);
        audit.check(QStringLiteral("RecentProjects, no projects"));
        test::signOutFromTheDrawer(app, stateChanges);

        // The home screen with tiles and "See all", its drawer and the create project dialog.
        test::signIn(app, ada.email, ada.password);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("seeAllTile")), 20000);
        audit.check(QStringLiteral("RecentProjects"));
        app.click(QStringLiteral("initialBadge"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("endDrawer")));
        audit.check(QStringLiteral("End drawer"));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("endDrawer")));
        // Until it has slid out, the drawer's shade takes the clicks.
        QTRY_VERIFY(!app.item(QStringLiteral("logoutButton")));
        app.click(QStringLiteral("createProjectButton"));
        QTRY_VERIFY(app.item(QStringLiteral("projectNameField")));
        audit.check(QStringLiteral("Create project dialog"));
        app.click(QStringLiteral("cancelProjectButton"));
        QTRY_VERIFY(!app.item(QStringLiteral("createProjectPopUp")));

        app.click(QStringLiteral("seeAllTile"));
        QTRY_COMPARE(app.stack().last(), QStringLiteral("SeeAllProjects"));
        QTRY_COMPARE(app.visibleItems(QStringLiteral("projectTile")).size(), 6);
        audit.check(QStringLiteral("SeeAllProjects"));

        // The dashboard, wide enough for its three panels, and every dialog it opens.
        app.window()->resize(2000, 1300);
        QTRY_VERIFY(app.itemNamed(QStringLiteral("projectTile"), QStringLiteral("Lens Rig")));
        app.click(QStringLiteral("projectTile"), QStringLiteral("Lens Rig"));
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY_WITH_TIMEOUT(test::inside(app, QStringLiteral("taskList_completed"), QStringLiteral("taskCard")),
                                 10000);
        QTRY_VERIFY(app.item(QStringLiteral("messageFile")));
        QTRY_VERIFY(app.item(QStringLiteral("assetRow_0")));
        audit.check(QStringLiteral("ProjectDashboard"));

        QQuickItem *card = test::inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCard"));
        test::expandTaskCard(app, card);
        audit.check(QStringLiteral("Task card, expanded"));
        test::openTaskMenu(app, card);
        audit.check(QStringLiteral("Task actions menu"));
        // Each entry does through its accessible press what a click does.
        test::pressAccessibly(app, QStringLiteral("taskMenuEntry3"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("editTaskPopUp")));
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("taskActionsMenu")));
        audit.check(QStringLiteral("Edit task form"));
        app.wheelIntoView(QStringLiteral("taskPilotField"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskPilotField"));
        QTRY_VERIFY(app.item(QStringLiteral("namePicker")));
        audit.check(QStringLiteral("Task member picker"));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
        app.wheelIntoView(QStringLiteral("taskStartDateField"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskStartDateField"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("taskDatePicker")));
        audit.check(QStringLiteral("Date picker"));
        app.click(QStringLiteral("datePickerCancel"));
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("taskDatePicker")));
        app.wheelIntoView(QStringLiteral("taskFormCancel"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskFormCancel"));
        QTRY_VERIFY(!app.anyPopupShown());

        pressTaskMenuEntries(app);

        QTest::keyClick(app.window(), '?');
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("shortcutsSheet")));
        audit.check(QStringLiteral("Shortcuts sheet"));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.anyPopupShown());

        test::useDashboardShortcut(app, QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("addNewTaskPopUp")));
        audit.check(QStringLiteral("Add task form"));
        app.wheelIntoView(QStringLiteral("taskFormCancel"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskFormCancel"));
        QTRY_VERIFY(!app.anyPopupShown());

        app.click(QStringLiteral("addAssetButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("addAssetPopUp")));
        audit.check(QStringLiteral("Add asset form"));
        app.click(QStringLiteral("assetCancel"));
        QTRY_VERIFY(!app.anyPopupShown());
        QQuickItem *asset = app.item(QStringLiteral("assetRow_0"));
        QTest::mouseMove(app.window(), asset->mapToScene(QPointF(20, 10)).toPoint());
        QTRY_COMPARE(app.item(QStringLiteral("assetMenuButton"))->opacity(), 1.0);
        app.click(QStringLiteral("assetMenuButton"));
        QTRY_VERIFY(app.item(QStringLiteral("assetEdit")));
        audit.check(QStringLiteral("Asset menu"));
        test::pressAccessibly(app, QStringLiteral("assetEdit"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("editAssetPopUp")));
        audit.check(QStringLiteral("Edit asset form"));
        app.click(QStringLiteral("assetCancel"));
        QTRY_VERIFY(!app.anyPopupShown());

        // The members list, the selection screen with its pickers, and the timeline.
        test::useDashboardShortcut(app, QStringLiteral("manageMembersShortcut"));
        test::expectPage(app, QStringLiteral("ProjectMembersList"));
        QTRY_VERIFY(app.item(QStringLiteral("projectMemberName")) || app.visibleItems("projectMemberName").size() > 1);
        audit.check(QStringLiteral("ProjectMembersList"));
        app.click(QStringLiteral("manageMembersLink"));
        test::expectPage(app, QStringLiteral("SelectProjectMembers"));
        audit.check(QStringLiteral("SelectProjectMembers"));
        app.click(QStringLiteral("leadBox"));
        QTRY_VERIFY(app.item(QStringLiteral("namePicker")));
        audit.check(QStringLiteral("Lead picker"));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
        test::goBack(app, QStringLiteral("ProjectMembersList"));
        test::goBack(app, QStringLiteral("ProjectDashboard"));
        test::useDashboardShortcut(app, QStringLiteral("timelineShortcut"));
        test::expectPage(app, QStringLiteral("Timeline"));
        QTRY_VERIFY(app.item(QStringLiteral("ganttChartView")));
        audit.check(QStringLiteral("Timeline"));

        // On a narrower window the assets section is a drawer opened from the app bar.
        test::goBack(app, QStringLiteral("ProjectDashboard"));
        app.window()->resize(1280, 800);
        QTRY_VERIFY(app.item(QStringLiteral("assetsMenuButton")));
        audit.check(QStringLiteral("ProjectDashboard, narrow"));
        app.click(QStringLiteral("assetsMenuButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("assetsDrawer")));
        audit.check(QStringLiteral("Assets drawer"));

        qInfo("visited: %s", qPrintable(audit.visited().join(QStringLiteral(", "))));
        QVERIFY2(audit.faults().isEmpty(), qPrintable(audit.faults().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestE2eAccessibility)
#include "test_e2e_accessibility.moc"
