import QtQuick
import Orbel

// The sign-in screen's buttons: filled in the accent colour with a white label, or outlined in
// the accent colour with a label in the default text colour.
PressableButton {
    id: root

    property bool filled: true

    width: Sizes.screenWidth * (Sizes.isDesktop ? 0.07 : 0.20)
    height: Sizes.screenHeight * 0.05

    background: Rectangle {
        color: root.filled ? (root.down ? Qt.darker(Theme.accent, 1.15) : Theme.accent)
                           : (root.down ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.1) : "transparent")
        border.width: root.filled ? (root.visualFocus ? 2 : 0) : (root.visualFocus ? 2 : 1)
        border.color: root.filled ? Theme.white : Theme.accent
    }
    contentItem: Item {
        Txt {
            anchors.centerIn: parent
            text: root.label
            size: 14
            fontColor: root.filled ? Theme.white : Theme.text
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
    }
}
