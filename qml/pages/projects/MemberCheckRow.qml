import QtQuick
import Orbel

// One user of the member checklist: a tick box in the accent colour and the user's name.
PressableButton {
    id: row

    property string name: ""
    signal toggledTo(bool ticked)

    // `checked` is bound by the checklist; a press asks for the change instead of making it.
    checkable: false
    label: name
    onClicked: toggledTo(!checked)
    Keys.onSpacePressed: toggledTo(!checked)

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onToggleAction: toggledTo(!checked)

    background: Rectangle {
        color: row.hovered || row.visualFocus ? "#14000000" : "transparent"
        radius: 4
    }
    contentItem: Item {
        Txt {
            x: 16
            width: parent.width - x - tick.width - 32
            anchors.verticalCenter: parent.verticalCenter
            text: row.name
            size: 18
            maxLines: 1
            fontColor: Theme.accent
            Accessible.ignored: true
        }
        Rectangle {
            id: tick
            objectName: "memberTickBox"
            width: 18
            height: 18
            radius: 2
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            color: row.checked ? Theme.accent : "transparent"
            border.width: 1
            border.color: Theme.accent
            Text {
                anchors.centerIn: parent
                visible: row.checked
                text: "\u2713"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
                Accessible.ignored: true
            }
        }
    }
}
