pragma Singleton
import QtQuick

// The add task form's values, kept outside the dialog so they survive from one opening to the
// next; both ways of closing the form reset them.
QtObject {
    property string titleText: ""
    property string descriptionText: ""
    property string startDateText: ""
    property string endDateText: ""
    // The default dates while none is picked: the moment of first use, then of the last close.
    property var startdate: null
    property var endDate: null
    property string phaseValue: "3D Design"
    property string taskPilot: ""
    property string taskCoPilot: ""

    function firstUse() {
        if (!startdate)
            startdate = new Date()
        if (!endDate)
            endDate = new Date()
    }

    function reset() {
        titleText = ""
        descriptionText = ""
        startDateText = ""
        endDateText = ""
        taskPilot = ""
        taskCoPilot = ""
        startdate = new Date()
        endDate = new Date()
        phaseValue = "3D Design"
    }
}
