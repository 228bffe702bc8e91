import QtQuick
import QtQuick.Controls
import Orbel
import Orbel.Core

// The borderless one-line field inside a task form's input box.
TextField {
    id: field

    property string hint: ""
    property string accessibleLabel: ""

    anchors.fill: parent
    leftPadding: 15
    rightPadding: 15
    background: null
    placeholderTextColor: Theme.accent
    color: Theme.text
    font.pixelSize: 14
    font.family: Fonts.family("Montserrat", 600, Fonts.revision)
    font.weight: 600
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    Accessible.name: accessibleLabel
    Accessible.description: hint

    FieldHint {
        objectName: "formFieldHint"
        control: field
        text: field.hint
    }
}
