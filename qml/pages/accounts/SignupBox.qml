import QtQuick
import Orbel
import Orbel.Core

// The sign-up box: name, e-mail, password and its confirmation, checked before the account is made.
BoxFrame {
    id: root
    objectName: "signupBox"

    signal showLogin()

    function signUp() {
        if (!InputValidator.validateField("Name", name.text.trim()))
            return
        if (!InputValidator.validateField("Email", email.text.trim()))
            return
        if (!InputValidator.validatePassword(password.text, confirmation.text))
            return
        // The name is stored exactly as typed; address and password without outer spaces.
        AuthController.instance.registerUser(email.text.trim(), name.text, password.text.trim())
    }

    Txt { width: parent.width; text: "Welcome to Orbel"; size: 30; font: "comfortaa"; fontColor: "#958890" }
    Gap { fraction: 0.05 }
    Txt { width: parent.width; text: "Sign up to continue"; size: 14; fontColor: "#958890" }
    Gap { fraction: 0.02 }
    PopUpTextField { id: name; objectName: "signupName"; hint: "Name" }
    Gap { fraction: 0.01 }
    PopUpTextField { id: email; objectName: "signupEmail"; hint: "Email" }
    Gap { fraction: 0.01 }
    PopUpTextField { id: password; objectName: "signupPassword"; hint: "Password"; obscured: true }
    Gap { fraction: 0.01 }
    PopUpTextField { id: confirmation; objectName: "signupConfirm"; hint: "Confirm password"; obscured: true }
    Gap { fraction: 0.05 }
    ButtonRow {
        width: parent.width
        filledLabel: "Signup"
        outlinedLabel: "Login"
        filledButton.objectName: "signupButton"
        outlinedButton.objectName: "toLoginButton"
        onFilledClicked: root.signUp()
        onOutlinedClicked: root.showLogin()
    }
}
