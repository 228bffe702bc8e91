import QtQuick
import Orbel

// A button of the dashboard's forms: an accent box with a soft shadow and its text in white.
PressableButton {
    id: root

    property real radius: 12
    property real labelSize: 15

    background: Item {
        Rectangle {
            id: fill
            anchors.fill: parent
            radius: root.radius
            color: root.down ? Qt.darker(Theme.accent, 1.15) : root.hovered ? Qt.lighter(Theme.accent, 1.06) : Theme.accent
            border.width: root.visualFocus ? 2 : 0
            border.color: "#4A3F47"
        }
        BoxShadow {
            anchors.fill: fill
            cornerRadius: fill.radius
            blur: 6
            verticalOffset: 3
            color: "#40000000"
            z: -1
        }
    }
    contentItem: Txt {
        text: root.label
        size: root.labelSize
        minFontSize: 8
        fontColor: "white"
        maxLines: 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
