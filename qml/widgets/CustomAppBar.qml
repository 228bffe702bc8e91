import QtQuick
import QtQuick.Shapes
import Orbel.Core

// The app bar of the signed-in screens: an optional back arrow and the small logo that leads
// home on the left, an optional title in the middle, the user's initial badge on the right.
// The back arrow shows unless `isNeedAppbar` is given at all, whatever its value.
Rectangle {
    id: bar
    objectName: "customAppBar"

    property var isNeedAppbar: undefined
    property Component title: null
    property string username: ""
    // The end drawer that the badge opens (the enclosing screen's EndDrawerWidget).
    property EndDrawerWidget endDrawer: null

    readonly property bool showsBackArrow: isNeedAppbar === undefined
    readonly property string initial: username === "" ? "U" : username.charAt(0).toUpperCase()
    readonly property real leadingWidth: Sizes.screenWidth > 1000 ? Sizes.screenWidth * 0.05 : 56

    width: parent ? parent.width : Sizes.screenWidth
    height: 56
    color: Theme.pageBackground

    Row {
        id: leading
        objectName: "appBarLeading"
        x: 30
        width: bar.leadingWidth
        height: bar.height

        PressableButton {
            id: back
            objectName: "backArrow"
            visible: bar.showsBackArrow
            width: visible ? 24 + 2 * 8 : 0
            height: bar.height
            padding: 8
            label: "Back"
            onClicked: Navigator.pop()
            contentItem: Item {
                Shape {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    ShapePath {
                        strokeColor: "white"
                        strokeWidth: 2.5
                        fillColor: "transparent"
                        capStyle: ShapePath.FlatCap
                        joinStyle: ShapePath.MiterJoin
                        startX: 20; startY: 12
                        PathLine { x: 4; y: 12 }
                        PathMove { x: 11; y: 5 }
                        PathLine { x: 4; y: 12 }
                        PathLine { x: 11; y: 19 }
                    }
                }
            }
        }

        PressableButton {
            id: logo
            objectName: "appBarLogo"
            width: Math.max(0, leading.width - back.width)
            height: bar.height
            label: "Home"
            onClicked: Navigator.push("RecentProjects")
            contentItem: Image {
                source: "qrc:/assets/images/logoMini.png"
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }
        }
    }

    Loader {
        anchors.centerIn: parent
        sourceComponent: bar.title
    }

    PressableButton {
        id: badge
        objectName: "initialBadge"
        anchors.right: parent.right
        anchors.rightMargin: 50
        anchors.verticalCenter: parent.verticalCenter
        width: 50
        height: 50
        label: bar.initial
        onClicked: if (bar.endDrawer) bar.endDrawer.open()
        Accessible.description: "Account"
        background: Rectangle {
            radius: 25
            color: Theme.accent
            border.width: badge.visualFocus ? 2 : 0
            border.color: Theme.white
        }
        contentItem: Item {
            Txt {
                objectName: "initialText"
                anchors.centerIn: parent
                text: bar.initial
                size: 20
                fontColor: "white"
                Accessible.ignored: true
            }
        }
    }
}
