import QtQuick
import Orbel.Core

// Lists the entries of one of the project controller's lists (`source`: "members" or "users")
// by one key (`nameKey`) and closes with the name tapped. A press outside closes it with none.
ModalDialog {
    id: dialog
    objectName: "namePicker"

    property string source: "members"
    property string nameKey: "username"
    // Handed over by whoever opens it (Pickers).
    required property ProjectController controller
    readonly property var names: controller ? controller[source] : null

    boxWidth: Sizes.screenWidth * 0.3
    boxHeight: Sizes.screenHeight * 0.5

    Column {
        width: parent.width

        Txt {
            objectName: "pickerTitle"
            width: parent.width
            text: dialog.title
            size: 24
            font: "comfortaa"
            letterSpacing: 2
            fontWeight: 700
        }
        Item { width: 1; height: Sizes.screenHeight * 0.015 }
        OrbelListView {
            id: list
            objectName: "pickerList"
            width: Sizes.screenWidth * 0.25
            height: Sizes.screenHeight * 0.4
            clip: true
            model: dialog.names
            // Qt 6.4's qmllint reports a delegate's use of its file's ids as unqualified access.
            // qmllint disable unqualified
            delegate: PressableButton {
                id: entry
                // The list's roles: a member's or a user's keys, each a text.
                required property var model
                readonly property string name: model[dialog.nameKey]
                readonly property bool wide: Sizes.screenWidth >= 600

                objectName: "pickerItem"
                label: name
                width: ListView.view ? ListView.view.width : 0
                height: wide ? 48 : 20 + nameText.implicitHeight
                onClicked: dialog.finish(name)

                background: Rectangle {
                    color: entry.hovered || entry.visualFocus ? "#14000000" : "transparent"
                }
                contentItem: Item {
                    Icon {
                        id: icon
                        visible: entry.wide
                        name: "person"
                        size: 24
                        color: Theme.text
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Txt {
                        id: nameText
                        objectName: "pickerName"
                        x: entry.wide ? icon.x + icon.width + 16 : 0
                        y: entry.wide ? (parent.height - height) / 2 : 20
                        width: parent.width - x
                        text: entry.name
                        size: 14
                        maxLines: 1
                        minFontSize: 14
                        overflow: "ellipsis"
                        Accessible.ignored: true
                    }
                }
            }
            // qmllint enable unqualified
        }
        Item { width: 1; height: Sizes.screenHeight * 0.005 }
    }
}
