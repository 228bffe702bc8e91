import QtQuick
import Orbel
import Orbel.Core

// The actions of an expanded task card: two moves chosen by the task's stored status, "Edit"
// and "Delete". Each entry starts its operation and does not wait for it. The menu is made on
// the first press (TaskActionsPopup), so a board of cards never loads the stock menus.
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

    LazyPopup {
        id: menu
        source: Qt.resolvedUrl("TaskActionsPopup.qml")
        host: root
        properties: ({ button: root })
    }
}
