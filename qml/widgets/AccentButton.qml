import QtQuick
import QtQuick.Controls

// A filled button in the accent colour with a Txt label.
AbstractButton {
    id: root

    property string label: ""
    property real labelSize: 16
    property color labelColor: "white"
    property int labelWeight: 600
    property color fill: "#958890"
    property real radius: 10

    text: label
    padding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        radius: root.radius
        color: root.down ? Qt.darker(root.fill, 1.15) : root.hovered ? Qt.lighter(root.fill, 1.06) : root.fill
        opacity: root.enabled ? 1 : 0.5
        border.width: root.visualFocus ? 2 : 0
        border.color: "white"
    }
    contentItem: Txt {
        text: root.label
        size: root.labelSize
        fontColor: root.labelColor
        fontWeight: root.labelWeight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (enabled) clicked()
}
