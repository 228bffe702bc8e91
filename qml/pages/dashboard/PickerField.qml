import QtQuick
import Orbel
import Orbel.Core

// A read-only field of the task forms that opens a picker: it shows `shown` as its hint (or a
// picked value), with the picker's icon at its right end.
PressableButton {
    id: field

    property string accessibleLabel: ""
    property string iconName: ""
    property string shown: ""
    // A value picked in this opening, drawn as text rather than as a hint.
    property string picked: ""

    anchors.fill: parent
    label: accessibleLabel
    Accessible.description: shown
    background: Rectangle {
        radius: 10
        color: "transparent"
        border.width: field.visualFocus ? 2 : 0
        border.color: Theme.accent
    }
    contentItem: Item {
        Txt {
            objectName: "pickerFieldText"
            x: 15
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 15 - 40
            text: field.shown
            size: 14
            fontColor: field.picked !== "" ? Theme.text : Theme.accent
            maxLines: 1
            Accessible.ignored: true
        }
        Icon {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            name: field.iconName
            color: Theme.accent
        }
    }
}
