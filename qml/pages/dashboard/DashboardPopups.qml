pragma Singleton
import QtQuick
import Orbel

// Opens the dashboard's modal dialogs over the dashboard page, whichever part of it asks, on the
// project controller the caller hands over (last argument). Each dialog is made for one opening
// and released when it has closed, so nothing of it outlives that opening except what a form
// keeps on purpose (the task forms' values, kept by TaskForm).
QtObject {
    id: popups

    // Loaded on first use: a singleton that named the dialog types would depend on them while
    // they depend on it.
    function dialog(file) { return Qt.createComponent(Qt.resolvedUrl(file)) }

    // The page that holds `item` (the dashboard), where the dialogs are laid out.
    function host(item) {
        let p = item
        while (p && p.parent && p.objectName !== "ProjectDashboard")
            p = p.parent
        return p
    }

    function addNewTaskPopUp(context, controller) {
        return Dialogs.open(dialog("AddNewTaskPopUp.qml"), host(context), { controller: controller || null })
    }

    // priorityLevel is the task's stored value as it stands: the form opens on it.
    function editTaskPopUp(context, copilot, endDate, phase, pilot, priorityLevel, startDate, status, taskDescription,
                           taskTitle, controller) {
        return Dialogs.open(dialog("EditTaskPopUp.qml"), host(context), {
            controller: controller || null,
            currentCopilot: copilot, currentEndDate: endDate, currentPhase: phase, currentPilot: pilot,
            currentPriority: priorityLevel, currentStartDate: startDate, currentStatus: status,
            currentDescription: taskDescription, currentTitle: taskTitle
        })
    }

    function addAssetPopUp(context, controller) {
        return Dialogs.open(dialog("AssetPopUp.qml"), host(context), { controller: controller || null })
    }

    function editAssetPopUp(context, path, pathName, controller) {
        return Dialogs.open(dialog("AssetPopUp.qml"), host(context), {
            controller: controller || null, editing: true, currentPath: path, currentPathName: pathName
        })
    }
}
