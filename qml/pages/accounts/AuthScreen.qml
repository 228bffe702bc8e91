import QtQuick
import Orbel

// The only screen a signed-out user sees: one of three boxes and, from 1500 wide, the branding
// panel beside it. It never navigates itself; the session's redirect replaces it.
Rectangle {
    id: screen
    objectName: "AuthScreen"
    color: "#736879"

    property bool showLogin: true
    property bool showSignup: false
    readonly property bool wide: Sizes.screenWidth >= 1500
    readonly property string currentBox: showLogin ? "login" : (showSignup ? "signup" : "reset")

    Row {
        anchors.fill: parent

        Item {
            id: boxPart
            width: screen.wide ? screen.width / 2 : screen.width
            height: screen.height

            // A new box every time: switching boxes starts with empty fields. The loader takes
            // the box's own size (a fifth or half of the screen) and centres it in this part.
            Loader {
                objectName: "boxLoader"
                anchors.centerIn: parent
                sourceComponent: screen.currentBox === "login" ? loginBox
                               : screen.currentBox === "signup" ? signupBox : resetBox
            }
        }
        Loader {
            width: screen.width / 2
            height: screen.height
            active: screen.wide
            visible: active
            sourceComponent: BrandingPanel {}
        }
    }

    Component {
        id: loginBox
        LoginBox {
            onShowSignup: { screen.showLogin = false; screen.showSignup = true }
            onShowReset: { screen.showLogin = false; screen.showSignup = false }
        }
    }
    Component {
        id: signupBox
        SignupBox {
            onShowLogin: { screen.showLogin = true; screen.showSignup = false }
        }
    }
    Component {
        id: resetBox
        ResetBox {
            onShowLogin: { screen.showLogin = true; screen.showSignup = false }
        }
    }
}
