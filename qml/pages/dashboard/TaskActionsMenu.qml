import QtQuick
import QtQuick.Controls.Material
import Orbel
import Orbel.Core

// The actions of an expanded task card: two moves chosen by the task's stored status, "Edit"
// and "Delete". Each entry starts its operation and does not wait for it.
PressableButton {
    id: root
    objectName: "taskMenuButton"

    property var controller: null
    // The task's stored values, as its card has them.
    property string taskTitle: ""
    property string phase: ""
    property string taskDescription: ""
    property string pilot: ""
    property string copilot: ""
    property string startDate: ""
    property string endDate: ""
    property string status: ""
    property int priorityLevel: 0

    readonly property var entries: DashboardRules.taskMenuEntries(status)

    function choose(value) {
        const entry = entries[value - 1]
        if (!entry || !controller)
            return
        if (entry.operation === "edit") {
            DashboardPopups.editTaskPopUp(root, copilot, endDate, phase, pilot, priorityLevel, startDate, status,
                                          taskDescription, taskTitle, controller)
        } else if (entry.operation === "delete") {
            controller.deleteProjectTask(status, taskDescription, taskTitle)
        } else {
            // The move is given the task's stored fields as they stand.
            controller[entry.operation](copilot, endDate, phase, pilot, priorityLevel, startDate, status,
                                        taskDescription, taskTitle)
        }
    }

    label: "Task actions"
    width: 34
    height: 34
    background: Rectangle {
        radius: 17
        color: root.hovered || root.visualFocus ? "#1F958890" : "transparent"
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: "edit"
            size: 18
            color: Theme.accent
        }
    }
    onClicked: menu.open()

    Menu {
        id: menu
        objectName: "taskActionsMenu"
        y: root.height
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
            model: root.entries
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
                onTriggered: root.choose(modelData.value)
            }
        }
    }
}
