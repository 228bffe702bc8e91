import QtQuick

// The edit task form (opened by DashboardPopups.editTaskPopUp with the task's stored values).
TaskFormDialog {
    objectName: "editTaskPopUp"
    editing: true
}
