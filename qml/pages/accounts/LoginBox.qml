import QtQuick
import Orbel
import Orbel.Core

// The sign-in box: e-mail and password, the links to the other boxes, and Google sign-in.
BoxFrame {
    id: root
    objectName: "loginBox"

    property AuthScreenState boxes: null

    background: Image {
        objectName: "loginLetter"
        source: "qrc:/assets/svgs/O.svg"
        opacity: 0.1
        fillMode: Image.PreserveAspectFit
        x: (root.width - width) / 2
        // On the vertical centre line, 70% of the way from the middle to the top.
        y: (root.height - height) / 2 * (1 - 0.7)
        Accessible.ignored: true
    }

    Txt { width: parent.width; text: "Welcome to Orbel"; size: 30; fontColor: Theme.accent }
    Gap { fraction: 0.05 }
    Txt { width: parent.width; text: "Sign in to continue"; size: 14; fontColor: Theme.accent }
    Gap { fraction: 0.02 }
    PopUpTextField { id: email; objectName: "loginEmail"; hint: "Email" }
    Gap { fraction: 0.01 }
    PopUpTextField {
        id: password
        objectName: "loginPassword"
        hint: "Password"
        obscured: true
        onAccepted: root.boxes.logIn(email.text, password.text)
    }
    Gap { fraction: 0.01 }
    Item {
        width: parent.width
        height: forgot.height
        TextLink {
            id: forgot
            objectName: "forgotPasswordLink"
            anchors.right: parent.right
            text: "Forgot password?"
            size: 14
            fontColor: Theme.accent
            onClicked: root.boxes.showResetBox()
        }
    }
    Gap { fraction: 0.05 }
    ButtonRow {
        width: parent.width
        filledLabel: "Login Now"
        outlinedLabel: "Signup"
        filledButton.objectName: "loginButton"
        outlinedButton.objectName: "toSignupButton"
        onFilledClicked: root.boxes.logIn(email.text, password.text)
        onOutlinedClicked: root.boxes.showSignupBox()
    }
    Gap { fraction: 0.03 }
    Row {
        width: parent.width
        Txt { id: orText; anchors.verticalCenter: parent.verticalCenter; text: "OR"; size: 12; fontColor: Theme.accent }
        Item { width: Sizes.screenWidth * 0.005; height: 1 }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - orText.width - Sizes.screenWidth * 0.005
            height: 1
            color: Theme.accent
            Accessible.ignored: true
        }
    }
    Gap { fraction: 0.03 }
    GoogleButton {
        objectName: "googleButton"
        onClicked: AuthController.instance.googleLogin()
    }
}
