import QtQuick
import Orbel
import Orbel.Core

// The reset-password box: "Proceed" asks the account service to send a reset e-mail.
BoxFrame {
    id: root
    objectName: "resetBox"

    property AuthScreenState boxes: null

    Txt { id: heading; width: parent.width; text: "Reset your password"; size: 30; fontColor: Theme.accent }
    Gap { fraction: 0.05 }
    Txt { id: prompt; width: parent.width; text: "Enter your email"; size: 14; fontColor: Theme.accent }
    Gap { fraction: 0.02 }
    PopUpTextField {
        id: email
        objectName: "resetEmail"
        // No hint: the prompt above names the field.
        Component.onCompleted: email.controller.Accessible.name = prompt.text
        onAccepted: root.boxes.resetPassword(email.text)
    }
    Gap { fraction: 0.05 }
    ButtonRow {
        width: parent.width
        filledLabel: "Proceed"
        outlinedLabel: "Back"
        filledButton.objectName: "proceedButton"
        outlinedButton.objectName: "backButton"
        onFilledClicked: root.boxes.resetPassword(email.text)
        onOutlinedClicked: root.boxes.showLoginBox()
    }
}
