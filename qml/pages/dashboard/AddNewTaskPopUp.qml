import QtQuick

// The add task form (opened by DashboardPopups.addNewTaskPopUp).
TaskFormDialog {
    objectName: "addNewTaskPopUp"
    editing: false
}
