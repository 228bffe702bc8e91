import QtQuick
import QtQuick.Layouts
import Orbel
import Orbel.Core

// The home screen: a few project tiles in a row sized to the screen, "See all" from six
// projects on, and the entry to project creation.
Rectangle {
    id: page
    objectName: "RecentProjects"
    color: Theme.pageBackground

    // Registered for this page unless an earlier home screen has registered it.
    ProfileControllerLease { id: profileLease }
    readonly property var profile: profileLease.controller
    // The signed-in user when the screen was made.
    property string userId: ""
    readonly property bool loading: profile ? profile.isLoading : false
    readonly property bool failed: profile ? profile.projectsFailed : false
    readonly property int tileCount: RecentProjectsRules.itemCount(allEntries.count, Sizes.screenWidth)

    // Opens the create project dialog over `context`; the promise settles when it closes.
    function createProjectPopUp(context) {
        return Dialogs.open(createProjectDialog, context, { profile: page.profile })
    }

    ProjectEntriesModel {
        id: allEntries
        source: page.profile ? page.profile.projects : null
    }
    ProjectEntriesModel {
        id: stripEntries
        source: allEntries.source
        limit: page.tileCount
    }

    Component {
        id: createProjectDialog
        CreateProjectPopUp {}
    }

    CustomAppBar {
        id: appBar
        isNeedAppbar: true
        username: page.profile && typeof page.profile.user.name === "string" ? page.profile.user.name : ""
        endDrawer: drawer
    }

    ColumnLayout {
        id: body
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 0

        Item { Layout.fillHeight: true }

        Item {
            id: content
            Layout.fillWidth: true
            Layout.preferredHeight: page.loading ? spinner.height
                                    : page.failed ? failedView.height
                                    : allEntries.count === 0 ? emptyText.height : projectsContent.height

            LoadingIndicator {
                id: spinner
                objectName: "projectsLoading"
                visible: page.loading
                color: "white"
                anchors.centerIn: undefined
                anchors.horizontalCenter: parent.horizontalCenter
            }

            Column {
                id: failedView
                objectName: "projectsFailed"
                visible: !page.loading && page.failed
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                Txt {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, content.width - 40)
                    text: "Your projects could not be loaded"
                    size: 24
                    fontColor: "white"
                }
                TextLink {
                    objectName: "projectsRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Try again"
                    size: 20
                    fontColor: "white"
                    onClicked: page.profile.reloadProjects()
                }
            }

            Txt {
                id: emptyText
                objectName: "noProjectsText"
                visible: !page.loading && !page.failed && allEntries.count === 0
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, content.width - 40)
                text: "Click below to make your first project with Orbel"
                size: 24
                fontColor: "white"
                horizontalAlignment: Text.AlignHCenter
            }

            Column {
                id: projectsContent
                objectName: "projectsContent"
                visible: !page.loading && !page.failed && allEntries.count > 0
                width: parent.width

                Txt {
                    objectName: "projectsHeading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    text: "PROJECTS"
                    font: "Comfortaa"
                    letterSpacing: 8
                    fontColor: "white"
                    size: body.width >= 800 ? 100 : 50
                }
                Item { width: 1; height: Sizes.screenHeight * 0.03 }

                Item {
                    id: band
                    objectName: "projectsBand"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Sizes.screenWidth * 0.9
                    height: Sizes.screenHeight * 0.17

                    Row {
                        anchors.centerIn: parent
                        height: band.height
                        // The strip scrolls under its edge; a gap keeps a cut tile off "See all".
                        spacing: seeAll.visible ? 15 : 0

                        OrbelListView {
                            id: strip
                            objectName: "projectStrip"
                            // 55% of the screen, unless that would cut the last tile.
                            width: RecentProjectsRules.stripWidth(stripEntries.count, Sizes.screenWidth, seeAll.visible)
                            height: band.height
                            orientation: ListView.Horizontal
                            snapMode: ListView.SnapToItem
                            spacing: 15
                            clip: true
                            model: stripEntries
                            // Qt 6.4's qmllint reports a delegate's use of its file's ids as unqualified access.
                            // qmllint disable unqualified
                            delegate: RecentProjectBox {
                                required property var model
                                title: model.title
                                width: 250
                                height: band.height
                                onClicked: Navigator.push("ProjectDashboard", { projectId: model.projectId })
                            }
                            // qmllint enable unqualified
                        }

                        RecentProjectBox {
                            id: seeAll
                            objectName: "seeAllTile"
                            visible: RecentProjectsRules.showsSeeAll(allEntries.count)
                            width: 230
                            height: band.height
                            title: "See all"
                            showsTitleTip: false
                            fadesUntilHovered: true
                            hasShadow: true
                            onClicked: Navigator.push("SeeAllProjects")
                        }
                    }
                }
            }
        }

        Item { Layout.fillHeight: true }

        PressableButton {
            id: create
            objectName: "createProjectButton"
            Layout.alignment: Qt.AlignHCenter
            label: "Create New Project"
            implicitWidth: createRow.implicitWidth
            implicitHeight: createRow.implicitHeight
            onClicked: page.createProjectPopUp(page)

            contentItem: Row {
                id: createRow
                spacing: Sizes.screenWidth * 0.003
                Txt {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Create New Project"
                    size: 30
                    font: "Comfortaa"
                    fontColor: "white"
                    letterSpacing: 2
                    Accessible.ignored: true
                }
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "plus"
                    size: 50
                    color: "white"
                }
            }
            background: Rectangle {
                color: "transparent"
                radius: Theme.radius
                border.width: create.visualFocus ? 2 : 0
                border.color: "white"
            }
        }

        Item { Layout.preferredHeight: Sizes.screenHeight * 0.05 }
    }

    EndDrawerWidget {
        id: drawer
    }

    Component.onCompleted: {
        page.userId = AuthController.instance ? AuthController.instance.userId : ""
        // After the page's first frame, so it is on screen before its data arrives.
        FirstFrame.afterFirstFrameOf(page, function () {
            if (page.profile)
                page.profile.updateUserId(page.userId)
        })
    }
}
