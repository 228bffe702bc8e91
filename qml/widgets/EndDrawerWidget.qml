import QtQuick
import QtQuick.Shapes
import Orbel.Core

// The end drawer of the signed-in screens; its one control signs the user out. It does not
// navigate: the sign-out's redirect shows the sign-in screen. It covers the page it is attached
// to, so it is laid out in the page's logical units and scaled with it like every screen.
FocusScope {
    id: drawer
    objectName: "endDrawer"

    // 0 closed, 1 fully open.
    property real position: 0
    readonly property bool opened: position === 1
    property int slideMs: 250
    readonly property Item contentItem: panel

    // Open or opening; Tab goes round its controls meanwhile.
    property bool showing: false

    // Where focus was: it goes back there on closing.
    property Item returnFocus: null

    function open() {
        returnFocus = Window.activeFocusItem
        showing = true
        slide.to = 1
        slide.restart()
        logout.forceActiveFocus()
        AccessibleAlerts.announce(panel)
    }
    function close() {
        showing = false
        slide.to = 0
        slide.restart()
        focus = false
        if (returnFocus && returnFocus.visible)
            returnFocus.forceActiveFocus()
        returnFocus = null
    }

    anchors.fill: parent
    z: 100
    visible: position > 0

    NumberAnimation {
        id: slide
        target: drawer
        property: "position"
        duration: drawer.slideMs
        easing.type: Easing.OutCubic
    }

    Keys.onEscapePressed: drawer.close()

    DialogFocusTrap {
        scope: panel
        active: drawer.showing
    }

    // The page beneath dims; a press on it closes the drawer.
    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.5 * drawer.position
        MouseArea {
            anchors.fill: parent
            onClicked: drawer.close()
        }
        Accessible.ignored: true
    }

    Rectangle {
        id: panel
        objectName: "endDrawerPanel"
        width: 304
        height: parent.height
        x: parent.width - width * drawer.position
        color: Theme.accent

        // Presses on the panel stay on the panel.
        MouseArea { anchors.fill: parent }

        Accessible.role: Accessible.Dialog
        Accessible.name: "Account"

        Item {
            id: header
            width: parent.width
            height: 160

            PressableButton {
                id: logout
                objectName: "logoutButton"
                anchors.centerIn: parent
                padding: 0
                label: "LOGOUT"
                onClicked: {
                    drawer.close()
                    AuthController.instance.signOut()
                }

                contentItem: Row {
                    spacing: Sizes.screenWidth * 0.02
                    Shape {
                        // A door with an arrow leaving it.
                        anchors.verticalCenter: parent.verticalCenter
                        width: 30
                        height: 30
                        Accessible.ignored: true
                        ShapePath {
                            strokeColor: Theme.white
                            strokeWidth: 2.5
                            fillColor: "transparent"
                            startX: 13; startY: 5
                            PathLine { x: 5; y: 5 }
                            PathLine { x: 5; y: 25 }
                            PathLine { x: 13; y: 25 }
                        }
                        ShapePath {
                            strokeColor: Theme.white
                            strokeWidth: 2.5
                            fillColor: "transparent"
                            startX: 11; startY: 15
                            PathLine { x: 26; y: 15 }
                            PathMove { x: 21; y: 10 }
                            PathLine { x: 26; y: 15 }
                            PathLine { x: 21; y: 20 }
                        }
                    }
                    Txt {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "LOGOUT"
                        size: 30
                        fontColor: Theme.white
                        letterSpacing: 5
                        fontWeight: 700
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
