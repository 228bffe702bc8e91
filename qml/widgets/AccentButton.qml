import QtQuick

// A filled button in the accent colour with a Txt label.
PressableButton {
    id: root

    property real labelSize: 16
    property color labelColor: Theme.white
    property int labelWeight: 600
    property color fill: Theme.accent
    property real radius: Theme.radius

    padding: 12

    background: Rectangle {
        radius: root.radius
        color: root.down ? Qt.darker(root.fill, 1.15) : root.hovered ? Qt.lighter(root.fill, 1.06) : root.fill
        opacity: root.enabled ? 1 : 0.5
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.white
    }
    contentItem: Txt {
        text: root.label
        size: root.labelSize
        fontColor: root.labelColor
        fontWeight: root.labelWeight
        keepsWords: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
