import QtQuick
import Orbel
import Orbel.Core

// The dashboard's side panel: the project's assets (named links) with their hover menus and the
// add button, and at the bottom the shortcuts to a new task, the members, home and the timeline.
Rectangle {
    id: section
    color: "white"

    property var projectController: null
    // The dashboard page, over which the forms open.
    property var dashboard: null
    // A shortcut was used (the drawer closes itself then).
    signal navigated()

    readonly property var assets: projectController ? projectController.assets : null

    // The list takes 65% of the screen when there is room; on a short window it gives up rows
    // first, and below three rows the whole section scrolls, so nothing lies on the shortcuts.
    readonly property real rowHeight: 24 + 16
    readonly property real bottomGap: Sizes.screenHeight * 0.01
    readonly property var fit: LayoutRules.assetsSectionFit(
        height, header.height + addAsset.height + shortcuts.height + bottomGap, Sizes.screenHeight, rowHeight)

    OrbelFlickable {
        id: scroller
        objectName: "assetsSectionScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: section.fit.contentHeight
        flickableDirection: Flickable.VerticalFlick
        interactive: section.fit.scrolls && dragEnabled && !penPresent

        Column {
            width: scroller.width

            Item {
                id: header
                objectName: "assetsHeader"
                width: parent.width
                height: 120
                Txt {
                    anchors.centerIn: parent
                    text: "ASSETS"
                    font: "comfortaa"
                    size: 30
                    fontColor: Theme.text
                    letterSpacing: 5
                    fontWeight: 700
                }
            }

            OrbelListView {
                id: list
                objectName: "assetsList"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(Sizes.screenWidth * 0.12, parent.width - 16)
                height: section.fit.listHeight
                clip: true
                model: section.assets
                Accessible.role: Accessible.List
                Accessible.name: "Assets"
                // A delegate that reads its file's ids (Qt 6.4's qmllint takes that for unqualified access).
                // qmllint disable unqualified
                // The row takes the asset's keys from the list's roles of the same names.
                delegate: AssetRow {
                    required property int index
                    objectName: "assetRow_" + index
                    width: ListView.view ? ListView.view.width : 0
                    height: section.rowHeight
                    projectController: section.projectController
                    dashboard: section.dashboard
                }
            }

            IconButton {
                id: addAsset
                objectName: "addAssetButton"
                anchors.horizontalCenter: parent.horizontalCenter
                label: "Add asset"
                width: 56
                height: 56
                iconName: "add"
                iconSize: 50
                shade: "#14000000"
                onClicked: DashboardPopups.addAssetPopUp(section.dashboard || section, section.projectController)
            }

            // The flexible space that keeps the shortcuts at the bottom.
            Item {
                width: 1
                height: section.fit.spare
            }

            Column {
                id: shortcuts
                width: parent.width

                ShortcutRow {
                    objectName: "addNewTaskShortcut"
                    iconName: "task"
                    label: "Add new task"
                    onClicked: {
                        section.navigated()
                        DashboardPopups.addNewTaskPopUp(section.dashboard || section, section.projectController)
                    }
                }
                ShortcutRow {
                    objectName: "manageMembersShortcut"
                    iconName: "personAddOutline"
                    label: "Manage project members"
                    onClicked: {
                        section.navigated()
                        Navigator.push("ProjectMembersList")
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: "#1F000000"
                }
                Item {
                    width: parent.width
                    height: 66
                    IconShortcut {
                        objectName: "homeShortcut"
                        label: "Home"
                        iconName: "home"
                        x: 8
                        onClicked: {
                            section.navigated()
                            Navigator.push("RecentProjects")
                        }
                    }
                    IconShortcut {
                        objectName: "timelineShortcut"
                        label: "Timeline"
                        iconName: "timeline"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        onClicked: {
                            section.navigated()
                            Navigator.push("Timeline")
                        }
                    }
                }
            }

            Item {
                width: 1
                height: section.bottomGap
            }
        }
    }

    component ShortcutRow: PressableButton {
        id: shortcut
        property string iconName: ""
        width: parent ? parent.width : 0
        height: 48
        background: Rectangle { color: shortcut.hovered || shortcut.visualFocus ? "#0F000000" : "transparent" }
        contentItem: Row {
            leftPadding: 16
            spacing: 24
            Icon { anchors.verticalCenter: parent.verticalCenter; name: shortcut.iconName; color: Theme.text }
            Txt {
                width: implicitWidth
                anchors.verticalCenter: parent.verticalCenter
                text: shortcut.label
                size: 14
                Accessible.ignored: true
            }
        }
    }

    // A large icon-only shortcut of the bottom row.
    component IconShortcut: IconButton {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: 58
        height: 58
        iconSize: 50
    }
}
