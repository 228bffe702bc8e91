pragma Singleton
import QtQuick

// Opens the dashboard's modal dialogs above the page they are asked from. Each dialog is made
// for one opening and released when it has closed, so nothing of it outlives that opening
// except what a form keeps on purpose (the task forms' values).
QtObject {
    id: popups

    // The responsive frame that holds every page: dialogs share its logical coordinates.
    function host(item) {
        let p = item
        while (p && p.parent && p.objectName !== "responsiveFrame")
            p = p.parent
        return p
    }

    function open(file, context, properties) {
        const component = Qt.createComponent(Qt.resolvedUrl(file))
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return null
        }
        const dialog = component.createObject(host(context), properties || {})
        if (!dialog)
            return null
        // Made for this opening only: it goes once it has closed.
        dialog.closed.connect(dialog.destroy)
        dialog.open()
        return dialog
    }

    function addNewTaskPopUp(context) {
        AddTaskFormValues.firstUse()
        return open("AddNewTaskPopUp.qml", context, {})
    }

    function editTaskPopUp(context, copilot, endDate, phase, pilot, startDate, status, taskDescription, taskTitle) {
        return open("EditTaskPopUp.qml", context, {
            currentCopilot: copilot, currentEndDate: endDate, currentPhase: phase, currentPilot: pilot,
            currentStartDate: startDate, currentStatus: status, currentDescription: taskDescription,
            currentTitle: taskTitle
        })
    }

    function addAssetPopUp(context) {
        return open("AssetPopUp.qml", context, {})
    }

    function editAssetPopUp(context, path, pathName) {
        return open("AssetPopUp.qml", context, { editing: true, currentPath: path, currentPathName: pathName })
    }
}
