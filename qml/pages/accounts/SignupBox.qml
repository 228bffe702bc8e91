import QtQuick
import Orbel
import Orbel.Core

// The sign-up box: name, e-mail, password and its confirmation, checked before the account is made.
BoxFrame {
    id: root
    objectName: "signupBox"

    property AuthScreenState boxes: null

    Txt { width: parent.width; text: "Welcome to Orbel"; size: 30; font: "comfortaa"; fontColor: Theme.accent }
    Gap { fraction: 0.05 }
    Txt { width: parent.width; text: "Sign up to continue"; size: 14; fontColor: Theme.accent }
    Gap { fraction: 0.02 }
    PopUpTextField { id: name; objectName: "signupName"; hint: "Name" }
    Gap { fraction: 0.01 }
    PopUpTextField { id: email; objectName: "signupEmail"; hint: "Email" }
    Gap { fraction: 0.01 }
    PopUpTextField { id: password; objectName: "signupPassword"; hint: "Password"; obscured: true }
    Gap { fraction: 0.01 }
    PopUpTextField {
        id: confirmation
        objectName: "signupConfirm"
        hint: "Confirm password"
        obscured: true
        onAccepted: root.boxes.signUp(name.text, email.text, password.text, confirmation.text)
    }
    Gap { fraction: 0.05 }
    ButtonRow {
        width: parent.width
        filledLabel: "Signup"
        outlinedLabel: "Login"
        filledButton.objectName: "signupButton"
        outlinedButton.objectName: "toLoginButton"
        onFilledClicked: root.boxes.signUp(name.text, email.text, password.text, confirmation.text)
        onOutlinedClicked: root.boxes.showLoginBox()
    }
}
