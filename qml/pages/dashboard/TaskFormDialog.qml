import QtQuick
import QtQuick.Controls.Material
import Orbel
import Orbel.Core

// The task form, as the add form and, with `editing`, as the edit form. Its state and save rule
// are the TaskForm's, whose values live outside the dialog and are reset by every way of closing
// it ("Cancel", a save, Escape). A tap outside does not close it.
ModalDialog {
    id: dialog

    // The dashboard's, handed over by DashboardPopups.
    required property ProjectController controller
    property bool editing: false
    // The task being edited, as stored.
    property string currentTitle: ""
    property string currentDescription: ""
    property string currentPhase: ""
    property string currentPilot: ""
    property string currentCopilot: ""
    property string currentStartDate: ""
    property string currentEndDate: ""
    property string currentStatus: ""
    // Its "priorityLevel" as it stands, whatever kind of value that is.
    property var currentPriority: undefined

    readonly property TaskForm formState: TaskForm {
        id: taskForm
        objectName: "taskForm"
        controller: dialog.controller
        editing: dialog.editing
        currentTitle: dialog.currentTitle
        currentDescription: dialog.currentDescription
        currentPhase: dialog.currentPhase
        currentPilot: dialog.currentPilot
        currentCopilot: dialog.currentCopilot
        currentStartDate: dialog.currentStartDate
        currentEndDate: dialog.currentEndDate
        currentStatus: dialog.currentStatus
        currentPriority: dialog.currentPriority
    }

    // The name, phase, description and member rows follow the window; the dates, the priority
    // block and the buttons follow the dialog's own box.
    readonly property bool fieldsWide: Sizes.screenWidth >= 800
    readonly property bool boxWide: boxWidth >= 800
    readonly property string heading: editing ? "Edit Task Details" : "Task Details"


    Material.theme: Material.Light
    Material.accent: Material.Blue
    Material.primary: Material.Blue

    title: heading
    // A press outside does not close the form; Escape cancels it.
    dismissible: false
    onDismissed: taskForm.cancel()
    boxWidth: Sizes.screenWidth * 0.5
    boxHeight: Sizes.screenHeight * 0.7
    padding: 0
    onOpened: titleField.forceActiveFocus()

    function pickMember(title, assign) {
        Pickers.selectTaskMembersPopup(dialog, title, dialog.controller).then(function(name) {
            if (name !== undefined && name !== null)
                assign("@" + name)
        })
    }

    Component {
        id: datePicker
        TaskDatePicker {}
    }

    function pickDate(assign) {
        Dialogs.open(datePicker, dialog, {}).then(function(day) {
            if (day !== undefined && day !== null)
                assign(DashboardRules.taskDateText(day))
        })
    }

    function cancel() {
        taskForm.cancel()
        dialog.finish(undefined)
    }

    function save() {
        const refused = taskForm.save()
        if (refused !== "") {
            SnackBars.getErrorSnackBar(refused)
            return
        }
        dialog.finish(undefined)
    }

    Item {
        anchors.fill: parent

        OrbelFlickable {
            id: scroller
            objectName: "taskFormScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: form.height
            flickableDirection: Flickable.VerticalFlick

            Column {
                id: form
                x: dialog.boxWide ? 100 : 10
                width: scroller.width - 2 * x
                topPadding: 30
                bottomPadding: 50
                spacing: Sizes.screenHeight * 0.03

                Column {
                    Item { width: 1; height: Sizes.screenHeight * 0.02 }
                    Heading { objectName: "taskFormHeading"; width: Math.min(implicitWidth, form.width); text: dialog.heading }
                }

                TaskFieldRow {
                    label: "Task Name:"
                    wide: dialog.fieldsWide
                    FormTextField {
                        id: titleField
                        objectName: "taskNameField"
                        hint: dialog.editing ? dialog.currentTitle : "..."
                        accessibleLabel: "Task Name"
                        text: taskForm.titleController
                        onTextChanged: taskForm.titleController = text
                    }
                }

                TaskFieldRow {
                    label: "Phase:"
                    wide: dialog.fieldsWide
                    ComboBox {
                        id: phase
                        objectName: "taskPhaseField"
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 6
                        model: ["3D Design", "Optical Design"]
                        currentIndex: -1
                        flat: true
                        font.pixelSize: 14
                        font.family: Fonts.family("Montserrat", 600, Fonts.revision)
                        readonly property bool showsCurrentPhase: dialog.editing && !dialog.fieldsWide
                        displayText: currentIndex >= 0 ? currentText
                                     : showsCurrentPhase ? dialog.currentPhase : taskForm.phaseValue
                        Accessible.name: "Phase: " + displayText
                        Accessible.onPressAction: popup.visible ? popup.close() : popup.open()
                        onActivated: function(index) { taskForm.phaseValue = model[index] }
                    }
                }

                TaskFieldRow {
                    label: "Task Description:"
                    wide: dialog.fieldsWide
                    boxHeight: Sizes.screenHeight * 0.1
                    OrbelFlickable {
                        anchors.fill: parent
                        clip: true
                        contentHeight: description.implicitHeight
                        flickableDirection: Flickable.VerticalFlick
                        TextArea.flickable: TextArea {
                            id: description
                            objectName: "taskDescriptionField"
                            textFormat: TextEdit.PlainText
                            placeholderTextColor: Theme.accent
                            color: Theme.text
                            wrapMode: TextEdit.Wrap
                            background: null
                            font.pixelSize: 14
                            font.family: Fonts.family("Montserrat", 600, Fonts.revision)
                            text: taskForm.descriptionController
                            onTextChanged: taskForm.descriptionController = text
                            Accessible.name: "Task Description"
                            Accessible.description: descriptionHint.text
                            KeyNavigation.priority: KeyNavigation.BeforeItem
                            KeyNavigation.tab: pilotField
                            FieldHint {
                                id: descriptionHint
                                control: description
                                text: dialog.editing ? dialog.currentDescription : "..."
                            }
                        }
                    }
                }

                TaskFieldRow {
                    label: "Pilot:"
                    wide: dialog.fieldsWide
                    PickerField {
                        id: pilotField
                        objectName: "taskPilotField"
                        accessibleLabel: "Pilot"
                        iconName: "personAddOutline"
                        shown: dialog.editing ? dialog.currentPilot : taskForm.taskPilot
                        onClicked: dialog.pickMember("Select Pilot for this task", function(v) { taskForm.taskPilot = v })
                    }
                }

                TaskFieldRow {
                    label: "Co-Pilot:"
                    wide: dialog.fieldsWide
                    PickerField {
                        objectName: "taskCopilotField"
                        accessibleLabel: "Co-Pilot"
                        iconName: "personAddOutline"
                        shown: dialog.editing ? dialog.currentCopilot : taskForm.taskCoPilot
                        onClicked: dialog.pickMember("Select Co-Pilot for this task", function(v) { taskForm.taskCoPilot = v })
                    }
                }

                TaskFieldRow {
                    label: "Start Date:"
                    wide: dialog.boxWide
                    PickerField {
                        objectName: "taskStartDateField"
                        accessibleLabel: "Start Date"
                        iconName: "calendar"
                        picked: taskForm.startDateController
                        shown: picked !== "" ? picked : taskForm.startDateHint
                        onClicked: dialog.pickDate(function(v) { taskForm.startDateController = v })
                    }
                }

                TaskFieldRow {
                    label: "End Date:"
                    wide: dialog.boxWide
                    PickerField {
                        objectName: "taskEndDateField"
                        accessibleLabel: "End Date"
                        iconName: "calendar"
                        picked: taskForm.endDateController
                        shown: picked !== "" ? picked : taskForm.endDateHint
                        onClicked: dialog.pickDate(function(v) { taskForm.endDateController = v })
                    }
                }

                Column {
                    spacing: Sizes.screenHeight * 0.01
                    Heading { text: "Please select priority level for this task"; width: form.width }
                    Column {
                        id: priorities
                        objectName: "taskPriorityBlock"
                        width: Sizes.screenWidth * (dialog.boxWide ? 0.3 : 0.5)
                        height: Sizes.screenHeight * 0.2
                        readonly property real rowHeight: height / 3
                        // qmllint disable unqualified
                        Repeater {
                            model: [{ text: "High Priority", value: 1 }, { text: "Regular Priority", value: 2 },
                                    { text: "Future Priority", value: 3 }]
                            Row {
                                required property var modelData
                                height: priorities.rowHeight
                                Txt {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: dialog.boxWide ? Sizes.screenWidth * 0.1 : Math.min(implicitWidth, priorities.width - 60)
                                    text: modelData.text
                                    size: 14
                                    maxLines: 2
                                }
                                RadioButton {
                                    objectName: "taskPriority_" + modelData.value
                                    anchors.verticalCenter: parent.verticalCenter
                                    checked: taskForm.priority === modelData.value
                                    Accessible.name: modelData.text
                                    Accessible.onPressAction: clicked()
                                    onClicked: taskForm.priority = modelData.value
                                }
                            }
                        }
                    }
                }

                Item {
                    width: form.width
                    height: Sizes.screenHeight * 0.05
                    Row {
                        anchors.horizontalCenter: dialog.boxWide ? parent.horizontalCenter : undefined
                        spacing: Sizes.screenWidth * 0.005
                        readonly property real buttonWidth: Sizes.screenWidth * (dialog.boxWide ? 0.1 : 0.3) / (dialog.boxWide ? 1 : 1)
                        FormButton {
                            objectName: "taskFormCancel"
                            label: "Cancel"
                            width: Math.min(parent.buttonWidth, (form.width - parent.spacing) / 2)
                            height: Sizes.screenHeight * 0.05
                            onClicked: dialog.cancel()
                        }
                        FormButton {
                            objectName: "taskFormSave"
                            label: dialog.editing ? "Edit Task" : "Add Task"
                            width: Math.min(parent.buttonWidth, (form.width - parent.spacing) / 2)
                            height: Sizes.screenHeight * 0.05
                            onClicked: dialog.save()
                        }
                    }
                }
            }
        }
    }

    component Heading: Txt {
        size: 30
        font: "comfortaa"
        fontWeight: 700
        fontColor: Theme.accent
    }
}
