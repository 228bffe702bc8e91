import QtQuick
import Orbel
import QtQuick.Controls
import QtQuick.Shapes
import Orbel.Core

// The end drawer of the signed-in screens; its one control signs the user out. It does not
// navigate: the sign-out's redirect shows the sign-in screen.
Drawer {
    id: drawer
    objectName: "endDrawer"

    edge: Qt.RightEdge
    width: 304
    height: parent ? parent.height : Sizes.screenHeight

    background: Rectangle { color: "#958890" }

    contentItem: Item {
        Item {
            id: header
            width: parent.width
            height: 160

            AbstractButton {
                id: logout
                objectName: "logoutButton"
                anchors.centerIn: parent
                width: content.width
                height: content.height
                focusPolicy: Qt.StrongFocus
                onClicked: {
                    drawer.close()
                    AuthController.instance.signOut()
                }
                Accessible.role: Accessible.Button
                Accessible.name: "LOGOUT"
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()

                Row {
                    id: content
                    spacing: Sizes.screenWidth * 0.02
                    Shape {
                        // A door with an arrow leaving it.
                        anchors.verticalCenter: parent.verticalCenter
                        width: 30
                        height: 30
                        Accessible.ignored: true
                        ShapePath {
                            strokeColor: "white"
                            strokeWidth: 2.5
                            fillColor: "transparent"
                            startX: 13; startY: 5
                            PathLine { x: 5; y: 5 }
                            PathLine { x: 5; y: 25 }
                            PathLine { x: 13; y: 25 }
                        }
                        ShapePath {
                            strokeColor: "white"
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
                        fontColor: "white"
                        letterSpacing: 5
                        fontWeight: 700
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
