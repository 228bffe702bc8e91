import QtQuick
import Orbel
import Orbel.Core

// The home screen of a signed-in user (for now a plain page with the shared app bar and drawer).
Rectangle {
    id: page
    objectName: "RecentProjects"
    color: "#736879"

    readonly property var profile: ProfileController.registerFor(page)

    CustomAppBar {
        id: appBar
        isNeedAppbar: false
        username: page.profile ? (page.profile.user.name || "") : ""
        endDrawer: drawer
    }

    Txt {
        objectName: "recentProjectsHeading"
        anchors.top: appBar.bottom
        anchors.topMargin: Sizes.screenHeight * 0.05
        x: Sizes.screenWidth * 0.05
        width: Math.min(implicitWidth, page.width - 2 * x)
        text: "Recent Projects"
        size: 30
        fontColor: "white"
    }

    EndDrawerWidget {
        id: drawer
    }

    Component.onCompleted: {
        if (page.profile && AuthController.instance)
            page.profile.updateUserId(AuthController.instance.userId)
    }
}
