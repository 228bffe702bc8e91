import QtQuick
import QtTest
import Orbel
import Orbel.Core

// The task forms as the dashboard opens them: what a close leaves for the next opening, and the
// priority an edit opens on.
Item {
    id: root
    width: 1400
    height: 900

    // Where the dialogs open, as on the dashboard page.
    Item {
        id: page
        objectName: "ProjectDashboard"
        anchors.fill: parent
        Item { id: card }
    }

    TestCase {
        name: "TaskFormDialog"
        when: windowShown

        function init() {
            Sizes.screenWidth = 1400
            Sizes.screenHeight = 900
        }
        // A failed case may leave its dialog open.
        function cleanup() {
            for (let i = 0; i < page.children.length; ++i)
                if (page.children[i].isOpen)
                    page.children[i].finish(undefined)
        }

        function grind(priority) {
            return ["@Bob", "2023/7/14", "Optical Design", "@Ada", priority, "2023/7/4", "inProgress", "Both sides",
                    "Grind"]
        }

        function openForm(editing, priority) {
            if (editing)
                DashboardPopups.editTaskPopUp(card, ...grind(priority))
            else
                DashboardPopups.addNewTaskPopUp(card)
            const name = editing ? "editTaskPopUp" : "addNewTaskPopUp"
            tryVerify(() => shown(name), 5000)
            return shown(name)
        }

        // The open dialog of that name; a closed one may wait a while for its release.
        function shown(name) {
            for (let i = 0; i < page.children.length; ++i) {
                const child = page.children[i]
                if (child.objectName === name && child.isOpen)
                    return child
            }
            return null
        }

        function press(dialog, name) {
            findChild(dialog, name).clicked()
            verify(!dialog.isOpen)
        }

        function checkedPriority(dialog) {
            for (const value of [1, 2, 3])
                if (findChild(dialog, "taskPriority_" + value).checked)
                    return value
            return 0
        }

        // "Cancel" leaves the next opening of the same form as a save would: empty fields and
        // the priority it opens on, whatever was typed and chosen before.
        function test_cancelResetsTheForm_data() {
            return [{ tag: "add form", editing: false, opensOn: 2 }, { tag: "edit form", editing: true, opensOn: 3 }]
        }
        function test_cancelResetsTheForm(data) {
            let dialog = openForm(data.editing, 3)
            compare(checkedPriority(dialog), data.opensOn)
            const title = findChild(dialog, "taskNameField")
            title.forceActiveFocus()
            for (const c of "Lens")
                keyClick(c)
            compare(title.text, "Lens")
            findChild(dialog, "taskDescriptionField").text = "Both sides"
            findChild(dialog, "taskPriority_1").clicked()
            compare(checkedPriority(dialog), 1)
            press(dialog, "taskFormCancel")

            dialog = openForm(data.editing, 3)
            compare(findChild(dialog, "taskNameField").text, "")
            compare(findChild(dialog, "taskDescriptionField").text, "")
            compare(checkedPriority(dialog), data.opensOn)
            press(dialog, "taskFormCancel")
        }

        // The edit form opens on the task's stored priority; any other stored value opens at 2.
        function test_editOpensOnTheStoredPriority_data() {
            return [{ tag: "1", stored: 1, opensOn: 1 }, { tag: "2", stored: 2, opensOn: 2 },
                    { tag: "3", stored: 3, opensOn: 3 }, { tag: "7", stored: 7, opensOn: 2 },
                    { tag: "text 1", stored: "1", opensOn: 2 }, { tag: "none", stored: undefined, opensOn: 2 }]
        }
        function test_editOpensOnTheStoredPriority(data) {
            const dialog = openForm(true, data.stored)
            compare(checkedPriority(dialog), data.opensOn)
            press(dialog, "taskFormCancel")
        }
    }
}
