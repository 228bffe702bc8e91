import QtQuick
import Orbel

// A filled button, a flexible space, an outlined button and a flexible space twice as wide.
Item {
    id: root

    property alias filledLabel: filledButton.label
    property alias outlinedLabel: outlinedButton.label
    property alias filledButton: filledButton
    property alias outlinedButton: outlinedButton

    signal filledClicked()
    signal outlinedClicked()

    readonly property real freeSpace: Math.max(0, width - filledButton.width - outlinedButton.width)

    height: filledButton.height

    AuthButton {
        id: filledButton
        filled: true
        onClicked: root.filledClicked()
    }
    AuthButton {
        id: outlinedButton
        x: filledButton.width + root.freeSpace / 3
        filled: false
        onClicked: root.outlinedClicked()
    }
}
