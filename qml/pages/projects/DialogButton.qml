import QtQuick
import Orbel

// The filled buttons of the project screens and dialogs: accent colour, radius 12, a soft shadow
// and a white label of size 15.
PressableButton {
    id: button

    background: Item {
        BoxShadow {
            anchors.fill: fill
            cornerRadius: fill.radius
            blur: 9
            verticalOffset: 3
            color: "#3B000000"
        }
        Rectangle {
            id: fill
            anchors.fill: parent
            radius: 12
            color: button.down ? Qt.darker(Theme.accent, 1.15) : button.hovered ? Qt.lighter(Theme.accent, 1.06) : Theme.accent
            border.width: button.visualFocus ? 2 : 0
            border.color: Theme.text
        }
    }
    contentItem: Item {
        Txt {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 4)
            text: button.label
            size: 15
            keepsWords: true
            fontColor: "white"
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
    }
}
