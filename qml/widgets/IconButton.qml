import QtQuick

// A control that is only an icon, centred, with a round shade under the pointer or keyboard
// focus. Its label names it for assistive tools.
PressableButton {
    id: root

    property string iconName: ""
    property real iconSize: 24
    property color iconColor: Theme.text
    // The shade while hovered or focused; transparent for none.
    property color shade: "transparent"

    width: 40
    height: 40
    background: Rectangle {
        radius: Math.min(root.width, root.height) / 2
        color: root.hovered || root.visualFocus ? root.shade : "transparent"
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: root.iconName
            size: root.iconSize
            color: root.iconColor
        }
    }
}
