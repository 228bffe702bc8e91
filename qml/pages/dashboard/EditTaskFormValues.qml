pragma Singleton
import QtQuick

// The edit task form's own values, apart from the add form's; empty on every opening, since
// every close resets them. An empty value keeps the task's current one.
QtObject {
    property string titleText: ""
    property string descriptionText: ""
    property string startDateText: ""
    property string endDateText: ""
    property string phaseValue: ""
    property string taskPilot: ""
    property string taskCoPilot: ""

    function firstUse() {}

    function reset() {
        titleText = ""
        descriptionText = ""
        startDateText = ""
        endDateText = ""
        phaseValue = ""
        taskPilot = ""
        taskCoPilot = ""
    }
}
