import QtQuick
import QtQuick.Controls.Material
import Orbel
import Orbel.Core

// One asset: a link icon and its name; under the mouse pointer a menu button fades in (100 ms)
// at the end. Tapping the row opens the link in the browser.
PressableButton {
    id: row

    // The asset's link and its name, as the list's roles give them.
    required property string path
    required property string pathName
    property var projectController: null
    property var dashboard: null

    readonly property bool showsMenu: hovered || menuButton.hovered || menu.opened || menuButton.activeFocus

    label: pathName
    Accessible.description: path
    padding: 8
    background: Rectangle { color: row.visualFocus ? "#0F000000" : "transparent" }
    // Only web addresses are handed to the browser; anything else shows the error snack bar.
    onClicked: if (projectController) projectController.openAssetLink(path)

    contentItem: Item {
        Icon {
            id: linkIcon
            anchors.verticalCenter: parent.verticalCenter
            name: "link"
            color: Theme.accent
        }
        Txt {
            objectName: "assetName"
            anchors.left: linkIcon.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 30
            anchors.verticalCenter: parent.verticalCenter
            text: row.pathName
            size: 14
            fontColor: Theme.accent
            maxLines: 1
            overflow: "ellipsis"
            Accessible.ignored: true
        }
    }

    IconButton {
        id: menuButton
        objectName: "assetMenuButton"
        label: "Asset actions"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        opacity: row.showsMenu ? 1 : 0
        enabled: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 100; easing.type: Easing.Linear } }
        iconName: "more"
        iconSize: 18
        iconColor: Theme.accent
        onClicked: menu.open()

        Menu {
            id: menu
            objectName: "assetActionsMenu"
            y: menuButton.height
            Material.theme: Material.Light
            Material.accent: Material.Blue
            background: Rectangle { implicitWidth: 160; radius: 8; color: "white"; border.color: "#1F000000" }
            AssetMenuItem { objectName: "assetEdit"; text: "Edit"; onTriggered: row.choose(1) }
            AssetMenuItem { objectName: "assetDelete"; text: "Delete"; onTriggered: row.choose(2) }
        }
    }

    function choose(value) {
        if (value === 1)
            DashboardPopups.editAssetPopUp(dashboard || row, path, pathName, projectController)
        else if (projectController)
            projectController.deleteProjectAssetWithUndo(path)
    }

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
