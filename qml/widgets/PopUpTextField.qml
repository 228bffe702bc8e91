import QtQuick
import Orbel.Core

// The single-line input box of forms and dialogs: a white rounded box with a soft shadow, a
// borderless field inside and the hint in the accent colour. validate() checks that something
// was typed and shows the message under the box until the text changes.
Item {
    id: root

    property string hint: ""
    // What assistive tools call the field; the hint unless a visible label beside it says more.
    property string accessibleName: hint
    property alias text: field.text
    property alias controller: field
    property bool obscured: false

    readonly property string validationMessage: ShellRules.requiredFieldMessage(field.text)
    readonly property bool valid: validationMessage === ""
    // The message shown after the last validate(); empty while nothing is wrong.
    property string errorText: ""

    signal accepted()

    function validate() {
        errorText = validationMessage
        return valid
    }

    // The room the form gives the box; the shared width is cut to it (negative: no limit).
    property real maxWidth: -1

    width: maxWidth >= 0 ? Math.min(ShellRules.popUpFieldWidth(Sizes.screenWidth), maxWidth)
                         : ShellRules.popUpFieldWidth(Sizes.screenWidth)
    height: Sizes.screenHeight * 0.05
    implicitWidth: width
    implicitHeight: height

    Rectangle {
        id: box
        objectName: "popUpBox"
        anchors.fill: parent
        color: "white"
        radius: Theme.radius
    }

    BoxShadow {
        anchors.fill: box
        cornerRadius: box.radius
        blur: 6
        verticalOffset: 3
        color: "#29000000"
        z: -1
    }

    // Qt Quick 6.4 reports a password field's real text as its accessible value, so while the
    // text is hidden the field leaves the accessibility tree and this node stands for it,
    // carrying only the masked text.
    Item {
        id: hiddenTextNode
        objectName: "popUpHiddenText"
        anchors.fill: parent
        readonly property string text: field.displayText

        Accessible.role: Accessible.EditableText
        Accessible.name: root.accessibleName
        // Qt withholds the name of a password edit, so the hint is also its description.
        Accessible.description: root.errorText !== "" ? root.errorText : root.accessibleName
        Accessible.passwordEdit: true
        Accessible.focusable: true
        Accessible.focused: field.activeFocus
        Accessible.ignored: !root.obscured

        FieldInput {
            id: field
            objectName: "popUpField"
            anchors.fill: parent
            leftPadding: 15
            rightPadding: 15
            topPadding: 5
            bottomPadding: 0
            // Typed text has the look of the stock text fields; only the hint below has ours.
            color: Theme.typedText
            font.pixelSize: Theme.typedTextSize
            echoMode: root.obscured ? TextInput.Password : TextInput.Normal
            onTextChanged: root.errorText = ""
            onAccepted: root.accepted()

            Accessible.role: Accessible.EditableText
            Accessible.name: root.accessibleName
            Accessible.description: root.errorText
            Accessible.ignored: root.obscured
        }
    }

    // The hint, in Montserrat semi-bold, letter-spaced, in the accent colour, while nothing is typed.
    Text {
        objectName: "popUpHint"
        x: field.leftPadding
        width: root.width - field.leftPadding - field.rightPadding
        y: field.topPadding
        height: root.height - field.topPadding - field.bottomPadding
        visible: field.text === "" && field.preeditText === ""
        text: root.hint
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: Theme.accent
        font.family: Fonts.family("Montserrat", 600, Fonts.revision)
        font.weight: 600
        font.letterSpacing: 2
        font.pixelSize: 14
        // The field itself is named after the hint.
        Accessible.ignored: true
    }

    Txt {
        objectName: "popUpError"
        visible: root.errorText !== ""
        anchors.top: box.bottom
        anchors.topMargin: 4
        x: 15
        width: root.width - 30
        size: 12
        fontColor: "#D32F2F"
        fontWeight: 500
        text: root.errorText
    }
}
