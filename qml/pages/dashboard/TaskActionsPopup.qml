import QtQuick
import QtQuick.Controls.Material
import Orbel
import Orbel.Core

// The menu of an expanded task card's actions button (TaskActionsMenu, which makes it on the
// first press): the button's entries, each handed back to the button when chosen.
Menu {
    id: menu
    objectName: "taskActionsMenu"

    required property TaskActionsMenu button

    y: button.height
    Material.elevation: 3
    Material.theme: Material.Light
    Material.accent: Material.Blue
    Material.primary: Material.Blue
    background: Rectangle {
        implicitWidth: 200
        radius: 8
        color: "white"
        border.color: "#1F000000"
    }

    Repeater {
        id: entries
        // Qt 6.4's qmllint sees the menu as a plain Menu from inside the entries.
        readonly property TaskActionsMenu button: menu.button
        model: button.entries
        // A delegate that reads its file's ids (Qt 6.4's qmllint takes that for unqualified access).
        // qmllint disable unqualified
        MenuItem {
            id: entry
            required property var modelData
            objectName: "taskMenuEntry" + modelData.value
            text: modelData.text
            height: 48
            font.family: Fonts.family("Montserrat", 600, Fonts.revision)
            font.weight: 600
            font.pixelSize: 14
            Material.foreground: Theme.text
            // The style's label, drawn as plain text.
            contentItem: Text {
                text: entry.text
                textFormat: Text.PlainText
                font: entry.font
                color: entry.enabled ? entry.Material.foreground : entry.Material.hintTextColor
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
            Accessible.name: modelData.text
            // Qt Quick 6.4 gives a menu entry no accessible press of its own.
            Accessible.onPressAction: if (entry.enabled) entry.triggered()
            onTriggered: entries.button.choose(modelData.value)
        }
    }
}
