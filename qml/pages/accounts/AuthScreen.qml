import QtQuick
import Orbel
import Orbel.Core

// The only screen a signed-out user sees: one of three boxes and, from 1500 wide, the branding
// panel beside it. It never navigates itself; the session's redirect replaces it.
Rectangle {
    id: screen
    objectName: "AuthScreen"
    color: Theme.pageBackground

    readonly property bool wide: Sizes.screenWidth >= 1500
    // Which box shows, and what its buttons send to the session.
    readonly property AuthScreenState boxes: AuthScreenState {
        session: AuthController.instance
        validator: InputValidator
    }

    Row {
        anchors.fill: parent

        Item {
            id: boxPart
            width: screen.wide ? screen.width / 2 : screen.width
            height: screen.height

            // A new box every time: switching boxes starts with empty fields. The loader takes
            // the box's own size (a fifth or half of the screen) and centres it in this part.
            // While the screen is covered (the home screen is pushed over it at sign-in) it holds
            // no box; shown again, it starts with a new one.
            Loader {
                id: boxLoader
                objectName: "boxLoader"
                anchors.centerIn: parent
                active: screen.visible

                readonly property var files: ({
                    "login": "LoginBox.qml",
                    "signup": "SignupBox.qml",
                    "reset": "ResetBox.qml"
                })
                function load() {
                    setSource(Qt.resolvedUrl(files[screen.boxes.currentBox]), { "boxes": screen.boxes })
                }
                Component.onCompleted: load()
                onActiveChanged: if (active) load()
                Connections {
                    target: screen.boxes
                    function onBoxChanged() { boxLoader.load() }
                }
            }
        }
        Loader {
            width: screen.width / 2
            height: screen.height
            active: screen.wide && screen.visible
            visible: active
            source: "BrandingPanel.qml"
        }
    }
}
