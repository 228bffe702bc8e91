import QtQuick
import QtQuick.Controls.Material
import Orbel
import Orbel.Core

// The menu of an asset row's actions button (AssetRow, which makes it on the first press):
// "Edit" and "Delete", each handed back to the row when chosen.
Menu {
    id: menu
    objectName: "assetActionsMenu"

    required property AssetRow row

    y: parent ? parent.height : 0
    Material.theme: Material.Light
    Material.accent: Material.Blue
    background: Rectangle { implicitWidth: 160; radius: 8; color: "white"; border.color: "#1F000000" }
    AssetMenuItem { objectName: "assetEdit"; text: "Edit"; onTriggered: menu.row.choose(1) }
    AssetMenuItem { objectName: "assetDelete"; text: "Delete"; onTriggered: menu.row.choose(2) }

    // One line of Montserrat, semi-bold, 48 high.
    component AssetMenuItem: MenuItem {
        id: assetEntry
        Accessible.name: text
        // Qt Quick 6.4 gives a menu entry no accessible press of its own.
        Accessible.onPressAction: if (assetEntry.enabled) assetEntry.triggered()
        height: 48
        font.family: Fonts.family("Montserrat", 600, Fonts.revision)
        font.pixelSize: 14
        font.weight: 600
        Material.foreground: Theme.text
    }
}
