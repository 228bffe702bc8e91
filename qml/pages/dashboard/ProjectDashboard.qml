import QtQuick
import Orbel
import Orbel.Core

// The page of one open project (for now its title and the way to its members).
Rectangle {
    id: page
    objectName: "ProjectDashboard"
    color: "white"

    property string projectId: ""
    readonly property var projectController: ProjectController.registerFor(page)
    readonly property var profile: ProfileController.instance

    CustomAppBar {
        id: appBar
        username: page.profile && typeof page.profile.user.name === "string" ? page.profile.user.name : ""
        endDrawer: drawer
    }

    Column {
        anchors.top: appBar.bottom
        anchors.topMargin: 40
        x: 40
        spacing: 20
        Txt {
            objectName: "dashboardTitle"
            text: page.projectController && typeof page.projectController.project.title === "string"
                  ? page.projectController.project.title : ""
            size: 30
        }
        TextLink {
            objectName: "manageProjectMembers"
            text: "Manage project members"
            size: 20
            onClicked: Navigator.push("ProjectMembersList")
        }
    }

    EndDrawerWidget {
        id: drawer
    }

    Component.onCompleted: {
        if (page.projectController && AuthController.instance)
            page.projectController.updateProjectAndUserId(page.projectId, AuthController.instance.userId)
    }
}
