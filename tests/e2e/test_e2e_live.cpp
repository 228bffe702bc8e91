// Two windows of the program on one local workspace, each with its own connection to it as two
// processes would have, signed in as two members of one project. Ada works by mouse and keys;
// Bob's open screens (the dashboard, the members list, the timeline and the home screen) show
// each of her changes without Bob doing anything. The time each change took to show is printed.

#include "app/backends.h"
#include "app/startup_error.h"
#include "route_steps.h"
#include "support/temp_workspace.h"
#include "support/workspace_seed.h"

#include <QElapsedTimer>
#include <QTest>

using namespace orbel;
using test::AppDriver;
using test::inside;

namespace {

const QString kRig = QStringLiteral("Lens Rig");
// How long a change may take to show before the step counts as failed: well above the second
// the local workspace takes, so a busy machine does not fail the run.
constexpr int kShowsWithinMs = 10000;

bool startBackendsOn(const QString &folder, AppContext &context)
{
    StartupOptions options;
    options.workspaceDir = folder;
    try {
        createBackends(options, context);
    } catch (const StartupError &e) {
        qWarning("the workspace could not start: %s", qPrintable(e.message()));
        return false;
    }
    return true;
}

void signInAndOpen(AppDriver &app, const test::Account &who, const QString &projectTitle)
{
    QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);
    test::signIn(app, who.email, who.password);
    test::expectPage(app, QStringLiteral("RecentProjects"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(app.itemNamed(QStringLiteral("projectTile"), projectTitle), 10000);
    app.click(QStringLiteral("projectTile"), projectTitle);
    test::expectPage(app, QStringLiteral("ProjectDashboard"));
    QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("dashboardBody")), 10000);
}

QStringList textsOf(AppDriver &app, const QString &objectName)
{
    QStringList out;
    for (QQuickItem *item : app.visibleItems(objectName))
        out.append(item->property("text").toString());
    out.sort();
    return out;
}

QString shownText(AppDriver &app, const QString &objectName)
{
    QQuickItem *item = app.item(objectName);
    return item ? item->property("text").toString() : QString();
}

QString cardTitleIn(AppDriver &app, const QString &status)
{
    QQuickItem *title = inside(app, QStringLiteral("taskList_") + status, QStringLiteral("taskCardTitle"));
    return title ? title->property("text").toString() : QString();
}

bool rowLabelled(AppDriver &app, const QString &title)
{
    const auto labels = app.visibleItems(QStringLiteral("ganttRowLabel"));
    return std::any_of(labels.begin(), labels.end(), [&](QQuickItem *label) {
        return label->property("text").toString().compare(title, Qt::CaseInsensitive) == 0;
    });
}

// Expands the only card of a column, unless it is open already (an edit leaves it open), and
// opens its actions menu.
void openCardMenu(AppDriver &app, const QString &status)
{
    const QString list = QStringLiteral("taskList_") + status;
    QTRY_VERIFY(inside(app, list, QStringLiteral("taskCardToggle")));
    if (!inside(app, list, QStringLiteral("taskCard"))->property("expanded").toBool())
        test::clickItem(app, inside(app, list, QStringLiteral("taskCardToggle")));
    QTRY_VERIFY(inside(app, list, QStringLiteral("taskMenuButton")));
    QTest::qWait(500); // the card grows open before its menu control settles in place
    test::clickItem(app, inside(app, list, QStringLiteral("taskMenuButton")));
    QTRY_VERIFY(app.drawerOpened(QStringLiteral("taskActionsMenu")));
}

void chooseMenuEntry(AppDriver &app, int value)
{
    const QString name = QStringLiteral("taskMenuEntry%1").arg(value);
    QTRY_VERIFY(app.item(name));
    app.click(name);
}

// From the dashboard to the member selection, where the lead and co-pilot are picked.
void chooseLeadAndCopilot(AppDriver &app, const QString &lead, const QString &copilot)
{
    test::useDashboardShortcut(app, QStringLiteral("manageMembersShortcut"));
    test::expectPage(app, QStringLiteral("ProjectMembersList"));
    QTRY_VERIFY(app.item(QStringLiteral("manageMembersLink")));
    app.click(QStringLiteral("manageMembersLink"));
    test::expectPage(app, QStringLiteral("SelectProjectMembers"));
    for (const auto &[box, who] : {std::pair{"leadBox", lead}, std::pair{"copilotBox", copilot}}) {
        QTRY_VERIFY(app.item(QString::fromLatin1(box)));
        app.click(QString::fromLatin1(box));
        QTRY_VERIFY(app.itemNamed(QStringLiteral("pickerItem"), who));
        app.click(QStringLiteral("pickerItem"), who);
        QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
    }
}

// What each change took to show on the other window, in the order they were made.
QStringList g_times;

// Waits until `shown` holds on the other window, counting from `since`.
template<typename Shown>
void expectShown(const QString &change, const QElapsedTimer &since, Shown shown)
{
    QTRY_VERIFY2_WITH_TIMEOUT(shown(), qPrintable(change + QStringLiteral(" never showed")), kShowsWithinMs);
    g_times.append(QStringLiteral("%1: %2 ms").arg(change).arg(since.elapsed()));
    qInfo("%s shown after %lld ms", qPrintable(change), since.elapsed());
}

} // namespace

class TestE2eLive : public QObject {
    Q_OBJECT
private slots:
    void oneMembersChangesShowOnTheOthersOpenScreens()
    {
        test::TempWorkspace folder;
        QVERIFY(folder.isValid());
        AppContext adaSide;
        QVERIFY(startBackendsOn(folder.path(), adaSide));
        const auto ada = test::seedAccount(adaSide, "Ada Lovelace", "ada@example.com", "analytical-engine");
        const auto bob = test::seedAccount(adaSide, "Bob Ray", "bob@example.com", "difference-engine");
        const auto cy = test::seedAccount(adaSide, "Cy Young", "cy@example.com", "curve-ball-1");
        test::SeededProject rig;
        rig.header = Fields{{"title", kRig},
                            {"subtitle", "A test bench for the new optics"},
                            {"lead", ada.name},
                            {"copilot", "assign co-pilot"}};
        test::seedProject(adaSide, {ada, bob}, rig);

        // The second window opens the same workspace as another process would.
        AppContext bobSide;
        QVERIFY(startBackendsOn(folder.path(), bobSide));
        AppDriver adaApp(adaSide);
        AppDriver bobApp(bobSide);
        QVERIFY(adaApp.window() && bobApp.window());
        // Wide enough for the notes and the assets beside the board.
        adaApp.window()->resize(1920, 1080);
        bobApp.window()->resize(1920, 1080);
        signInAndOpen(adaApp, ada, kRig);
        signInAndOpen(bobApp, bob, kRig);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(bobApp.item(QStringLiteral("boardEmptyText")));
        QElapsedTimer since;

        // A task added from the form.
        adaApp.click(QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(adaApp.item(QStringLiteral("addNewTaskPopUp")));
        const test::TaskEntry entry{QStringLiteral("Mount the lens"), QStringLiteral("Both sides, then measure"),
                                    bob.name, ada.name};
        test::fillEveryTaskField(adaApp, entry);
        if (QTest::currentTestFailed())
            return;
        adaApp.wheelIntoView(QStringLiteral("taskFormSave"), QStringLiteral("taskFormScroll"));
        since.start();
        adaApp.click(QStringLiteral("taskFormSave"));
        expectShown("task added", since,
                    [&] { return cardTitleIn(bobApp, QStringLiteral("todo")) == QStringLiteral("Mount the lens"); });

        // Moved on from its menu.
        openCardMenu(adaApp, QStringLiteral("todo"));
        since.start();
        chooseMenuEntry(adaApp, 1); // "Add to Inprogress"
        expectShown("task moved", since, [&] {
            return cardTitleIn(bobApp, QStringLiteral("inProgress")) == QStringLiteral("Mount the lens")
                   && !inside(bobApp, QStringLiteral("taskList_todo"), QStringLiteral("taskCardTitle"));
        });

        // Renamed in the edit form.
        openCardMenu(adaApp, QStringLiteral("inProgress"));
        chooseMenuEntry(adaApp, 3); // "Edit"
        QTRY_VERIFY(adaApp.item(QStringLiteral("editTaskPopUp")));
        adaApp.wheelIntoView(QStringLiteral("taskNameField"), QStringLiteral("taskFormScroll"));
        adaApp.type(QStringLiteral("taskNameField"), QStringLiteral("Mount and glue the lens"));
        adaApp.wheelIntoView(QStringLiteral("taskFormSave"), QStringLiteral("taskFormScroll"));
        since.start();
        adaApp.click(QStringLiteral("taskFormSave"));
        expectShown("task edited", since, [&] {
            return cardTitleIn(bobApp, QStringLiteral("inProgress")) == QStringLiteral("Mount and glue the lens");
        });

        // Deleted.
        openCardMenu(adaApp, QStringLiteral("inProgress"));
        since.start();
        chooseMenuEntry(adaApp, 4); // "Delete"
        expectShown("task deleted", since, [&] { return bobApp.item(QStringLiteral("boardEmptyText")) != nullptr; });

        // A note.
        adaApp.type(QStringLiteral("commentInput"), QStringLiteral("Lens mounted."));
        since.start();
        adaApp.click(QStringLiteral("sendCommentButton"));
        expectShown("note added", since, [&] {
            return textsOf(bobApp, QStringLiteral("messageText")).contains(QStringLiteral("Lens mounted."));
        });

        // An asset, from the assets section beside the board.
        QTRY_VERIFY(adaApp.item(QStringLiteral("addAssetButton")));
        adaApp.click(QStringLiteral("addAssetButton"));
        QTRY_VERIFY(adaApp.item(QStringLiteral("addAssetPopUp")));
        adaApp.type(QStringLiteral("assetUrlField"), QStringLiteral("https://example.org/drawings"));
        adaApp.type(QStringLiteral("assetNameField"), QStringLiteral("Drawings"));
        since.start();
        adaApp.click(QStringLiteral("assetSubmit"));
        expectShown("asset added", since,
                    [&] { return textsOf(bobApp, QStringLiteral("assetName")).contains(QStringLiteral("Drawings")); });

        // Bob looks at the members list while Ada makes him lead and adds Cy.
        test::useDashboardShortcut(bobApp, QStringLiteral("manageMembersShortcut"));
        test::expectPage(bobApp, QStringLiteral("ProjectMembersList"));
        QTRY_COMPARE(textsOf(bobApp, QStringLiteral("projectMemberName")).size(), 2);
        chooseLeadAndCopilot(adaApp, bob.name, ada.name);
        QTRY_VERIFY(adaApp.itemNamed(QStringLiteral("memberCheckRow"), cy.name));
        adaApp.click(QStringLiteral("memberCheckRow"), cy.name);
        since.start();
        adaApp.click(QStringLiteral("doneButton"));
        expectShown("lead changed", since,
                    [&] { return shownText(bobApp, QStringLiteral("projectLeadText")) == bob.name; });
        expectShown("member added", since,
                    [&] { return textsOf(bobApp, QStringLiteral("projectMemberName")).contains(cy.name); });
        QTRY_VERIFY_WITH_TIMEOUT(adaApp.snackTitles().contains(QStringLiteral("Members updated successfully")), 20000);

        // The dashboard's header shows the new lead too.
        test::goBack(bobApp, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY(shownText(bobApp, QStringLiteral("leadValue")).contains(bob.name));

        // Bob on the timeline while Ada adds a task.
        test::useDashboardShortcut(bobApp, QStringLiteral("timelineShortcut"));
        test::expectPage(bobApp, QStringLiteral("Timeline"));
        test::goBack(adaApp, QStringLiteral("ProjectDashboard"));
        adaApp.click(QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(adaApp.item(QStringLiteral("addNewTaskPopUp")));
        const test::TaskEntry second{QStringLiteral("Polish the mirror"), QStringLiteral("Until it shines"), bob.name,
                                     ada.name};
        test::fillEveryTaskField(adaApp, second);
        if (QTest::currentTestFailed())
            return;
        adaApp.wheelIntoView(QStringLiteral("taskFormSave"), QStringLiteral("taskFormScroll"));
        since.start();
        adaApp.click(QStringLiteral("taskFormSave"));
        expectShown("task on the timeline", since, [&] { return rowLabelled(bobApp, second.title); });

        // Bob at home while Ada makes a project and shares it with him.
        test::goBack(bobApp, QStringLiteral("ProjectDashboard"));
        bobApp.click(QStringLiteral("appBarLogo"));
        test::expectPage(bobApp, QStringLiteral("RecentProjects"));
        QTRY_VERIFY(bobApp.itemNamed(QStringLiteral("projectTile"), kRig));
        adaApp.click(QStringLiteral("appBarLogo"));
        test::expectPage(adaApp, QStringLiteral("RecentProjects"));
        QTRY_VERIFY(adaApp.item(QStringLiteral("createProjectButton")));
        adaApp.click(QStringLiteral("createProjectButton"));
        QTRY_VERIFY(adaApp.item(QStringLiteral("projectNameField")));
        adaApp.type(QStringLiteral("projectNameField"), QStringLiteral("Telescope"));
        adaApp.type(QStringLiteral("projectDescriptionField"), QStringLiteral("Grinding the mirror"));
        adaApp.click(QStringLiteral("confirmProjectButton"));
        test::expectPage(adaApp, QStringLiteral("ProjectDashboard"));
        chooseLeadAndCopilot(adaApp, ada.name, bob.name);
        since.start();
        adaApp.click(QStringLiteral("doneButton"));
        expectShown("project shared", since,
                    [&] { return bobApp.itemNamed(QStringLiteral("projectTile"), QStringLiteral("Telescope")); });
        QTRY_VERIFY_WITH_TIMEOUT(adaApp.snackTitles().contains(QStringLiteral("Members updated successfully")), 20000);

        // Nothing went wrong on Bob's side while he watched.
        QVERIFY2(!bobApp.snackTitles().contains(QStringLiteral("Something went wrong, Please try again")),
                 qPrintable(bobApp.snackTitles().join(", ")));
        qInfo("%s", qPrintable(g_times.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestE2eLive)
#include "test_e2e_live.moc"
