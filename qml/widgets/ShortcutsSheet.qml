import QtQuick
import Orbel
import Orbel.Core

// Every keyboard shortcut, grouped by where it works (KeyRules.shortcuts). Opened with "?";
// "Close", Escape or a press outside closes it. Where the list is taller than the room, Up,
// Down, Page Up and Page Down scroll it.
ModalDialog {
    id: sheet
    objectName: "shortcutsSheet"

    readonly property var shortcuts: KeyRules.shortcuts

    title: "Keyboard shortcuts"
    dismissible: true
    padding: 24
    boxWidth: Math.min(620, Sizes.screenWidth - 40)
    boxHeight: Math.min(heading.height + list.contentHeight + closeButton.height + 2 * 16 + 2 * padding,
                        Sizes.screenHeight - 40)
    onOpened: closeButton.forceActiveFocus()

    Keys.onPressed: (event) => {
        const step = event.key === Qt.Key_Down ? 40 : event.key === Qt.Key_Up ? -40
                   : event.key === Qt.Key_PageDown ? list.height : event.key === Qt.Key_PageUp ? -list.height : 0
        if (step === 0)
            return
        list.contentY = Math.max(0, Math.min(list.contentHeight - list.height, list.contentY + step))
        event.accepted = true
    }

    Txt {
        id: heading
        objectName: "shortcutsHeading"
        width: parent.width
        text: sheet.title
        size: 22
        font: "comfortaa"
        fontWeight: 700
        letterSpacing: 2
    }

    OrbelFlickable {
        id: list
        objectName: "shortcutsList"
        anchors.top: heading.bottom
        anchors.topMargin: 16
        anchors.bottom: closeButton.top
        anchors.bottomMargin: 16
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: rows.height
        flickableDirection: Flickable.VerticalFlick

        Column {
            id: rows
            width: list.width
            spacing: 2

            Repeater {
                model: sheet.shortcuts
                // qmllint disable unqualified
                delegate: Column {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property bool startsGroup: index === 0
                                                        || sheet.shortcuts[index - 1].where !== modelData.where
                    width: rows.width
                    spacing: 2

                    Item {
                        visible: entry.startsGroup && entry.index > 0
                        width: 1
                        height: 8
                    }
                    Txt {
                        objectName: "shortcutsGroup"
                        visible: entry.startsGroup
                        text: entry.modelData.where
                        size: 15
                        fontWeight: 700
                        fontColor: Theme.pageBackground
                        Accessible.role: Accessible.Heading
                    }
                    Item {
                        objectName: "shortcutRow_" + entry.modelData.id
                        width: parent.width
                        height: Math.max(keysText.height, actionText.height)
                        Accessible.role: Accessible.ListItem
                        Accessible.name: entry.modelData.keys + ": " + entry.modelData.action

                        Txt {
                            id: keysText
                            objectName: "shortcutKeys"
                            width: parent.width * 0.45 - 12
                            text: entry.modelData.keys
                            size: 13
                            fontWeight: 700
                            Accessible.ignored: true
                        }
                        Txt {
                            id: actionText
                            objectName: "shortcutAction"
                            x: parent.width * 0.45
                            width: parent.width * 0.55
                            text: entry.modelData.action
                            size: 13
                            fontWeight: 400
                            Accessible.ignored: true
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    AccentButton {
        id: closeButton
        objectName: "shortcutsClose"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        label: "Close"
        onClicked: sheet.finish(undefined)
    }
}
