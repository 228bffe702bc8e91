import QtQuick
import Orbel
import Orbel.Core

// Every project of the signed-in user in a grid of square tiles.
Rectangle {
    id: page
    objectName: "SeeAllProjects"
    color: Theme.accent

    ProfileControllerLease { id: profileLease; registers: false }
    readonly property var profile: profileLease.controller

    ProjectEntriesModel {
        id: entries
        source: page.profile ? page.profile.projects : null
    }

    CustomAppBar {
        id: appBar
        username: page.profile && typeof page.profile.user.name === "string" ? page.profile.user.name : ""
        endDrawer: drawer
        title: Component {
            Txt {
                text: "List of projects"
                size: 18
                fontColor: "white"
            }
        }
    }

    OrbelGridView {
        id: grid
        objectName: "projectGrid"
        readonly property real cell: RecentProjectsRules.gridCellExtent(width - 30)

        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 20
        // The gap after the last column falls outside the view.
        anchors.rightMargin: 20 - 30
        clip: true
        cellWidth: cell + 30
        cellHeight: cell + 30
        model: entries
        // Qt 6.4's qmllint reports a delegate's use of its file's ids as unqualified access.
        // qmllint disable unqualified
        delegate: Item {
            id: cellItem
            required property string title
            required property string projectId
            width: grid.cell
            height: grid.cell

            RecentProjectBox {
                anchors.fill: parent
                anchors.margins: 12
                title: cellItem.title
                fadesUntilHovered: false
                hasShadow: true
                titleLines: 2
                onClicked: Navigator.push("ProjectDashboard", { projectId: cellItem.projectId })
            }
        }
        // qmllint enable unqualified
    }

    EndDrawerWidget {
        id: drawer
    }
}
