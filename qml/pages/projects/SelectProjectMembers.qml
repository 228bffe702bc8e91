import QtQuick
import Orbel
import Orbel.Core

// Sets the open project's lead, co-pilot and members. "Done" hands the whole new membership to
// the project controller and closes at once; the writes go on after the screen has gone.
Rectangle {
    id: page
    objectName: "SelectProjectMembers"
    color: "white"

    ProjectControllerLease { id: projectLease; registers: false }
    ProfileControllerLease { id: profileLease; registers: false }
    readonly property var projectController: projectLease.controller
    readonly property var profile: profileLease.controller
    readonly property real available: body.width
    // Whether the project controller was storing a membership change when the screen was made;
    // the screen shows the waiting view for that and does not follow the flag afterwards.
    property bool builtWhileUpdating: false

    ProjectMembersSelection {
        id: selection
    }

    function chooseLead() {
        const title = "Select Pilot for this task"
        const pick = page.available >= 600 ? Pickers.selectFromUsersPopup(page, title, projectController)
                                           : Pickers.selectTaskMembersPopup(page, title, projectController)
        pick.then(function (name) {
            if (typeof name === "string")
                selection.leadName = name
        })
    }
    function chooseCopilot() {
        Pickers.selectFromUsersPopup(page, "Select Co-Pilot for this task", projectController).then(function (name) {
            if (typeof name === "string")
                selection.copilotName = name
        })
    }
    function done() {
        if (!projectController)
            return
        const ownName = profile && typeof profile.user.name === "string" ? profile.user.name : ""
        const result = selection.confirm(projectController.users, ownName)
        if (result.outcome === "error") {
            SnackBars.getErrorSnackBar(result.message)
            return
        }
        if (result.outcome !== "ready")
            return
        const project = projectController.project
        projectController.manageProjectMembers(selection.copilotName, selection.leadName, result.newMembers,
                                               result.removedMembers,
                                               typeof project.subtitle === "string" ? project.subtitle : "",
                                               typeof project.title === "string" ? project.title : "")
        Navigator.pop()
    }

    Component.onCompleted: {
        selection.ownUid = AuthController.instance ? AuthController.instance.userId : ""
        builtWhileUpdating = projectController ? projectController.isMembersUpdating : false
        if (projectController)
            selection.updateUsersList(projectController.members)
    }

    CustomAppBar {
        id: appBar
        username: page.profile && typeof page.profile.user.name === "string" ? page.profile.user.name : ""
        endDrawer: drawer
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Column {
            objectName: "membersUpdatingView"
            visible: page.builtWhileUpdating
            anchors.centerIn: parent
            LoadingIndicator { anchors.centerIn: undefined; anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: Sizes.screenHeight * 0.02 }
            Txt { text: "Please wait, members are being updated"; size: 14 }
        }

        OrbelFlickable {
            id: scroller
            objectName: "membersScroller"
            visible: !page.builtWhileUpdating
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height + 30 + 50
            clip: true

            Column {
                id: column
                x: 100
                y: 30
                width: scroller.width - 200

                Item { width: 1; height: Sizes.screenHeight * 0.05 }
                Txt {
                    width: Math.min(implicitWidth, parent.width)
                    text: "Select members for this project"
                    size: 30
                    fontColor: Theme.accent
                }
                Item { width: 1; height: Sizes.screenHeight * 0.05 }

                MemberRoleRow {
                    label: "Lead:"
                    chosenName: selection.leadName
                    boxName: "leadBox"
                    wide: page.available >= 600
                    boxWidth: Sizes.screenWidth * (page.available < 800 ? 0.4 : 0.2)
                    onPressed: page.chooseLead()
                }
                Item { width: 1; height: Sizes.screenHeight * 0.03 }
                MemberRoleRow {
                    label: "Co-Pilot:"
                    chosenName: selection.copilotName
                    boxName: "copilotBox"
                    wide: page.available >= 600
                    boxWidth: Sizes.screenWidth * (page.available < 800 ? 0.4 : 0.2)
                    onPressed: page.chooseCopilot()
                }
                Item { width: 1; height: Sizes.screenHeight * 0.05 }

                OrbelListView {
                    id: checklist
                    objectName: "memberChecklist"
                    width: page.available >= 1000 ? Sizes.screenWidth * 0.2 : column.width
                    height: Sizes.screenHeight * 0.5
                    clip: true
                    model: page.projectController ? page.projectController.users : null
                    // Qt 6.4's qmllint reports a delegate's use of its file's ids as unqualified access.
                    // qmllint disable unqualified
                    delegate: Item {
                        id: entry
                        required property string name
                        required property string uid
                        readonly property bool offered: selection.leadName, selection.copilotName, selection.ownUid,
                                                        selection.offered(name, uid)
                        width: ListView.view ? ListView.view.width : 0
                        height: offered ? 48 : 0
                        MemberCheckRow {
                            objectName: "memberCheckRow"
                            visible: entry.offered
                            anchors.fill: parent
                            name: entry.name
                            checked: selection.revision, selection.isSelected(entry.uid)
                            onToggledTo: (ticked) => selection.onUserSelected(ticked, entry.uid, entry.name)
                        }
                    }
                    // qmllint enable unqualified
                }
                Item { width: 1; height: Sizes.screenHeight * 0.03 }

                Item {
                    width: Sizes.screenWidth * 0.5
                    height: doneButton.height
                    DialogButton {
                        id: doneButton
                        objectName: "doneButton"
                        label: "Done"
                        x: page.available >= 600 ? (parent.width - width) / 2 : 0
                        width: Sizes.screenWidth * (page.available < 600 ? 0.3 : 0.1)
                        height: Sizes.screenHeight * 0.05
                        onClicked: page.done()
                    }
                }
            }
        }
    }

    EndDrawerWidget {
        id: drawer
    }
}
