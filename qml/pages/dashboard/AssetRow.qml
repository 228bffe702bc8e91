import QtQuick
import Orbel
import Orbel.Core

// One asset: a link icon and its name; under the mouse pointer a menu button fades in (100 ms)
// at the end, whose menu (AssetActionsPopup) is made on its first press. Tapping the row opens
// the link in the browser.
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

        LazyPopup {
            id: menu
            source: Qt.resolvedUrl("AssetActionsPopup.qml")
            host: menuButton
            properties: ({ row: row })
        }
    }

    function choose(value) {
        if (value === 1)
            DashboardPopups.editAssetPopUp(dashboard || row, path, pathName, projectController)
        else if (projectController)
            projectController.deleteProjectAssetWithUndo(path)
    }
}
