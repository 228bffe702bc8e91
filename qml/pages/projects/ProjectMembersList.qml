import QtQuick
import Orbel
import Orbel.Core

// Who belongs to the open project: its lead, its co-pilot and all its members, and the way on to
// change them. While a membership change is being stored it shows a waiting view.
Rectangle {
    id: page
    objectName: "ProjectMembersList"
    color: "white"

    ProjectControllerLease { id: projectLease; registers: false }
    ProfileControllerLease { id: profileLease; registers: false }
    readonly property var projectController: projectLease.controller
    readonly property var profile: profileLease.controller
    readonly property bool updating: projectController ? projectController.isMembersUpdating : false
    readonly property var project: projectController ? projectController.project : ({})
    readonly property real available: body.width

    // A record without a name for a role shows what a new project stores for it.
    function roleName(key, fallback) {
        return typeof project[key] === "string" ? project[key] : fallback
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
            visible: page.updating
            anchors.centerIn: parent
            LoadingIndicator { anchors.centerIn: undefined; anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: Sizes.screenHeight * 0.02 }
            Txt { objectName: "membersUpdatingText"; text: "Please wait, members are being updated"; size: 14 }
        }

        OrbelFlickable {
            id: scroller
            visible: !page.updating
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

                // The header: one row from 1200 on, else the link first and the title below it.
                Item {
                    visible: page.available >= 1200
                    width: parent.width
                    height: visible ? Math.max(wideTitle.height, wideLink.height) : 0
                    Txt {
                        id: wideTitle
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width * 0.4)
                        text: "Project Members List"
                        size: 30
                        fontColor: Theme.accent
                    }
                    PressableButton {
                        id: wideLink
                        objectName: "manageMembersLink"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        label: "Click here to manage members for this project"
                        implicitWidth: 34 + linkText.implicitWidth
                        implicitHeight: Math.max(30, linkText.implicitHeight)
                        width: Math.min(implicitWidth, parent.width * 0.6)
                        onClicked: Navigator.push("SelectProjectMembers")
                        background: null
                        contentItem: Row {
                            id: linkRow
                            spacing: 4
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: "plus"; size: 30; color: Theme.accent }
                            Txt {
                                id: linkText
                                anchors.verticalCenter: parent.verticalCenter
                                width: wideLink.width - 34
                                text: wideLink.label
                                size: 30
                                fontColor: Theme.accent
                                Accessible.ignored: true
                            }
                        }
                    }
                }
                Column {
                    visible: page.available < 1200
                    width: parent.width
                    TextLink {
                        objectName: "manageMembersLink"
                        width: Math.min(implicitWidth, parent.width)
                        text: "+ Click here to manage members for this project"
                        size: 30
                        maxLines: 5
                        fontColor: Theme.accent
                        onClicked: Navigator.push("SelectProjectMembers")
                    }
                    Item { width: 1; height: Sizes.screenHeight * 0.05 }
                    Txt {
                        width: Math.min(implicitWidth, parent.width)
                        text: "Project Members List"
                        size: 30
                        maxLines: 5
                        fontColor: Theme.accent
                    }
                }

                Item { width: 1; height: Sizes.screenHeight * 0.05 }
                MemberValueRow {
                    label: "Project Lead:"
                    value: page.roleName("lead", "assign lead")
                    valueName: "projectLeadText"
                    wide: page.available >= 600
                }
                Item { width: 1; height: Sizes.screenHeight * 0.03 }
                MemberValueRow {
                    label: "Project Co-Pilot:"
                    value: page.roleName("copilot", "assign co-pilot")
                    valueName: "projectCopilotText"
                    wide: page.available >= 600
                }
                Item { width: 1; height: Sizes.screenHeight * 0.03 }
                Txt {
                    width: Math.min(implicitWidth, parent.width)
                    text: "Other members list"
                    size: 30
                    fontColor: Theme.accent
                }
                Item { width: 1; height: Sizes.screenHeight * 0.03 }
                OrbelListView {
                    objectName: "projectMembers"
                    width: parent.width
                    height: Sizes.screenHeight * 0.5
                    clip: true
                    model: page.projectController ? page.projectController.members : null
                    delegate: Txt {
                        required property string username
                        objectName: "projectMemberName"
                        width: ListView.view ? ListView.view.width : 0
                        text: username
                        size: 30
                        minFontSize: 18
                        maxLines: 1
                    }
                }
                Item { width: 1; height: Sizes.screenHeight * 0.03 }
            }
        }
    }

    EndDrawerWidget {
        id: drawer
    }
}
