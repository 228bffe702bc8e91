#pragma once

#include "account_journey.h"

#include "controllers/dashboard/project_controller.h"
#include "model/paths.h"
#include "support/workspace_seed.h"
#include "ui/accessible_alerts.h"

#include <QAccessible>
#include <QTest>
#include <QTimer>

namespace orbel::test {

// Dialogs opened so far, as assistive tools heard of them.
inline QList<QString> &heardDialogs()
{
    static QList<QString> names;
    return names;
}
inline void hearDialogs(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::DialogStart) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(event->object());
        heardDialogs().append(iface ? iface->text(QAccessible::Name) : QString());
    }
}

// Every control on screen has a name, and the given names are among them.
inline void expectNamedControls(AppDriver &app, const QStringList &names)
{
    const auto tree = app.accessibleTree();
    QStringList seen;
    for (const auto &node : tree) {
        if (node.invisible)
            continue;
        const auto role = QAccessible::Role(node.role);
        if (role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::EditableText) {
            const QString name = node.name.isEmpty() ? node.description : node.name;
            QVERIFY2(!name.isEmpty(), "a control without a name");
        }
        seen.append(node.name);
    }
    for (const QString &name : names)
        QVERIFY2(seen.contains(name), qPrintable(QStringLiteral("nothing on screen is named ") + name));
}

inline QString shownText(AppDriver &app, const QString &objectName)
{
    QQuickItem *item = app.item(objectName);
    return item ? item->property("text").toString() : QString();
}

// Three accounts; the first creates a project, makes itself lead, the second co-pilot and the
// third a member; the other two then find the project on their home screens.
inline void runProjectJourney(AppDriver &app, const QList<Account> &accounts)
{
    QVERIFY(app.window());
    QCOMPARE(accounts.size(), 3);
    AccessibleAlerts::setSink(&hearDialogs);
    heardDialogs().clear();
    int stateChanges = 0;
    QObject::connect(app.context().auth.get(), &AuthService::stateChanged, [&stateChanges] { ++stateChanges; });
    QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);

    for (int i = 2; i >= 0; --i) {
        signUp(app, stateChanges, accounts[i].name, accounts[i].email, accounts[i].password);
        if (QTest::currentTestFailed())
            return;
        if (i > 0)
            signOutFromTheDrawer(app, stateChanges);
    }
    const QString ownUid = app.session()->userId();

    // A first project from the empty home screen.
    QTRY_VERIFY(app.item(QStringLiteral("noProjectsText")));
    expectNamedControls(app, {QStringLiteral("Create New Project"),
                              QStringLiteral("Click below to make your first project with Orbel")});
    app.click(QStringLiteral("createProjectButton"));
    QTRY_VERIFY(app.item(QStringLiteral("projectNameField")));
    QCOMPARE(heardDialogs(), QList<QString>{QStringLiteral("Project")});
    expectNamedControls(app, {QStringLiteral("Name:"), QStringLiteral("Description:"), QStringLiteral("Cancel"),
                              QStringLiteral("Confirm")});
    // Nothing is created until both fields are filled.
    app.click(QStringLiteral("confirmProjectButton"));
    QTRY_COMPARE(app.visibleItems(QStringLiteral("popUpError")).size(), 2);
    app.type(QStringLiteral("projectNameField"), QStringLiteral("Telescope"));
    app.type(QStringLiteral("projectDescriptionField"), QStringLiteral("Grinding the mirror"));
    app.click(QStringLiteral("confirmProjectButton"));
    QTRY_COMPARE_WITH_TIMEOUT(app.stack(), (QStringList{"AuthScreen", "RecentProjects", "ProjectDashboard"}), 10000);
    QTRY_VERIFY(app.snackTitles().contains(QStringLiteral("Project created successfully")));
    // The dialog registered the controller, so it goes with the dialog: look it up each time.
    const auto projectController = [&app] { return app.context().registry.find<ProjectController>(); };
    QVERIFY(projectController());
    const QString projectId = projectController()->projectId();
    QVERIFY(!projectId.isEmpty());

    // Back from the dashboard the dialog is still open with what was typed; a new home screen
    // (the logo) lists the project.
    // The dashboard has no back arrow (its app bar leads home through the logo): step back the
    // way the navigator does.
    app.waitUntilSettled();
    app.context().navigator.pop();
    QTRY_COMPARE(app.stack().last(), QStringLiteral("RecentProjects"));
    QTRY_VERIFY(app.item(QStringLiteral("projectNameField")));
    QCOMPARE(app.item(QStringLiteral("projectNameField"))->property("text").toString(), QStringLiteral("Telescope"));
    app.click(QStringLiteral("cancelProjectButton"));
    QTRY_VERIFY(!app.item(QStringLiteral("createProjectPopUp")));
    app.click(QStringLiteral("appBarLogo"));
    QTRY_COMPARE(app.stack().size(), 3);
    QTRY_VERIFY(app.itemNamed(QStringLiteral("projectTile"), QStringLiteral("Telescope")));
    expectNamedControls(app, {QStringLiteral("Telescope"), QStringLiteral("PROJECTS")});
    app.click(QStringLiteral("projectTile"), QStringLiteral("Telescope"));
    QTRY_COMPARE(app.stack().last(), QStringLiteral("ProjectDashboard"));
    QTRY_VERIFY(projectController());
    auto *controller = projectController();
    QTRY_COMPARE(controller->project().value(QStringLiteral("title")).toString(), QStringLiteral("Telescope"));
    QCOMPARE(controller->projectId(), projectId);

    // The dashboard's own way to the members list is its developers' to test; this journey goes
    // there directly.
    app.waitUntilSettled();
    app.context().navigator.push(QStringLiteral("ProjectMembersList"));
    QTRY_COMPARE(shownText(app, QStringLiteral("projectLeadText")), QStringLiteral("assign lead"));
    QCOMPARE(shownText(app, QStringLiteral("projectCopilotText")), QStringLiteral("assign co-pilot"));
    expectNamedControls(app, {QStringLiteral("Click here to manage members for this project"),
                              QStringLiteral("Project Lead:"), QStringLiteral("Other members list")});
    app.click(QStringLiteral("manageMembersLink"));
    QTRY_COMPARE(app.stack().last(), QStringLiteral("SelectProjectMembers"));
    QTRY_VERIFY(app.item(QStringLiteral("leadBox")));

    app.click(QStringLiteral("leadBox"));
    QTRY_VERIFY(app.itemNamed(QStringLiteral("pickerItem"), accounts[0].name));
    QCOMPARE(heardDialogs().last(), QStringLiteral("Select Pilot for this task"));
    app.click(QStringLiteral("pickerItem"), accounts[0].name);
    QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
    app.click(QStringLiteral("copilotBox"));
    QTRY_VERIFY(app.itemNamed(QStringLiteral("pickerItem"), accounts[1].name));
    QCOMPARE(heardDialogs().last(), QStringLiteral("Select Co-Pilot for this task"));
    app.click(QStringLiteral("pickerItem"), accounts[1].name);
    QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
    // Only the third account is left to tick: the lead, co-pilot and signed-in user are not offered.
    QTRY_COMPARE(app.visibleItems(QStringLiteral("memberCheckRow")).size(), 1);
    expectNamedControls(app,
                        {QStringLiteral("Lead: @") + accounts[0].name, QStringLiteral("Co-Pilot: @") + accounts[1].name,
                         accounts[2].name, QStringLiteral("Done")});
    app.click(QStringLiteral("memberCheckRow"), accounts[2].name);

    // The waiting view shows while the change is stored.
    // The flag is set before the selection screen closes: look when the members list is back on top.
    // The revealed page becomes visible during the pop's transition, so look on every turn of
    // the event loop while the change runs, not only when the stack changes.
    bool waitingShown = false;
    const auto look = [&] {
        if (!waitingShown && app.stack().last() == QStringLiteral("ProjectMembersList")
            && controller->isMembersUpdating())
            waitingShown = app.item(QStringLiteral("membersUpdatingText")) != nullptr;
    };
    auto watch = QObject::connect(&app.context().navigator, &Navigator::stackChanged, look);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, look);
    poll.start(0);
    app.click(QStringLiteral("doneButton"));
    QTRY_VERIFY_WITH_TIMEOUT(app.snackTitles().contains(QStringLiteral("Members updated successfully")), 20000);
    poll.stop();
    QObject::disconnect(watch);
    QTRY_COMPARE(app.stack().last(), QStringLiteral("ProjectMembersList"));
    QVERIFY(waitingShown);
    QTRY_COMPARE(shownText(app, QStringLiteral("projectLeadText")), accounts[0].name);
    QCOMPARE(shownText(app, QStringLiteral("projectCopilotText")), accounts[1].name);
    QTRY_COMPARE(app.visibleItems(QStringLiteral("projectMemberName")).size(), 3);
    QStringList names;
    for (QQuickItem *row : app.visibleItems(QStringLiteral("projectMemberName")))
        names.append(row->property("text").toString());
    names.sort();
    QStringList expected{accounts[0].name, accounts[1].name, accounts[2].name};
    expected.sort();
    QCOMPARE(names, expected);
    const Document own = await(app.context().store->get(paths::project(ownUid, projectId)));
    QCOMPARE(own.string(QStringLiteral("lead")), accounts[0].name);

    // The other two find the project at home.
    for (int i = 1; i <= 2; ++i) {
        signOutFromTheDrawer(app, stateChanges);
        if (QTest::currentTestFailed())
            return;
        const int before = stateChanges;
        signIn(app, accounts[i].email, accounts[i].password);
        expectImmediateRedirect(app, stateChanges, before,
                                {QStringLiteral("AuthScreen"), QStringLiteral("RecentProjects")});
        QTRY_VERIFY_WITH_TIMEOUT(app.itemNamed(QStringLiteral("projectTile"), QStringLiteral("Telescope")), 10000);
    }
    AccessibleAlerts::setSink(nullptr);
}

} // namespace orbel::test
