import QtQuick
import QtQuick.Controls.Material
import Orbel
import Orbel.Core

// The calendar date picker of the task forms: it opens on today, and only the days from today
// to 1 January 2100 can be chosen. "OK" reports the chosen day; "Cancel" reports nothing. The
// month grid holds the focus when it opens: the arrows move the selected day by a day or a week,
// Page Up and Page Down by a month, and Return picks it.
ModalDialog {
    id: picker
    objectName: "taskDatePicker"

    property date firstDate: today()
    property date lastDate: new Date(2100, 0, 1)
    property date selected: today()
    property int shownMonth: selected.getMonth()
    property int shownYear: selected.getFullYear()


    function choose(day) {
        if (selectable(day))
            selected = day
    }
    // The keys of the month grid (see KeyRules.calendarKey); the month shown follows the day.
    function handleKey(event) {
        const result = KeyRules.calendarKey(selected, event.key, event.modifiers, firstDate, lastDate)
        if (result.action === "move") {
            selected = result.day
            shownYear = selected.getFullYear()
            shownMonth = selected.getMonth()
        } else if (result.action === "pick") {
            finish(selected)
        } else {
            return
        }
        event.accepted = true
    }

    function today() {
        const now = new Date()
        return new Date(now.getFullYear(), now.getMonth(), now.getDate())
    }
    function dayValue(d) { return d.getFullYear() * 10000 + d.getMonth() * 100 + d.getDate() }
    function selectable(d) { return dayValue(d) >= dayValue(firstDate) && dayValue(d) <= dayValue(lastDate) }
    function monthIndex(year, month) { return year * 12 + month }
    readonly property bool canGoBack: monthIndex(shownYear, shownMonth) > monthIndex(firstDate.getFullYear(), firstDate.getMonth())
    readonly property bool canGoOn: monthIndex(shownYear, shownMonth) < monthIndex(lastDate.getFullYear(), lastDate.getMonth())
    function step(by) {
        const index = monthIndex(shownYear, shownMonth) + by
        shownYear = Math.floor(index / 12)
        shownMonth = index % 12
    }

    Material.theme: Material.Light
    Material.accent: Material.Blue
    Material.primary: Material.Blue

    title: "Select date"
    // A press outside cancels, like "Cancel".
    dismissible: true
    boxWidth: 360
    boxHeight: pickerColumn.implicitHeight + 2 * padding
    padding: 16
    onOpened: grid.forceActiveFocus()

    Column {
        id: pickerColumn
        width: parent.width
        spacing: 8

        Txt {
            objectName: "datePickerSelected"
            text: Qt.formatDate(picker.selected, "ddd, MMM d, yyyy")
            size: 22
            fontColor: "#1E88E5"
        }
        Row {
            width: parent.width
            IconButton {
                objectName: "datePickerPrevious"
                label: "Previous month"
                enabled: picker.canGoBack
                iconName: "chevronLeft"
                iconColor: picker.canGoBack ? Theme.text : "#33000000"
                onClicked: picker.step(-1)
            }
            Txt {
                objectName: "datePickerMonth"
                width: parent.width - 80
                height: 40
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: Qt.locale("en_US").standaloneMonthName(picker.shownMonth) + " " + picker.shownYear
                size: 16
            }
            IconButton {
                objectName: "datePickerNext"
                label: "Next month"
                enabled: picker.canGoOn
                iconName: "chevronRight"
                iconColor: picker.canGoOn ? Theme.text : "#33000000"
                onClicked: picker.step(1)
            }
        }
        DayOfWeekRow {
            width: parent.width
            // qmllint disable unqualified
            delegate: Text {
                required property var model
                text: model.shortName
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Theme.text
                Accessible.role: Accessible.StaticText
                Accessible.name: model.longName
            }
        }
        MonthGrid {
            id: grid
            objectName: "datePickerGrid"
            width: parent.width
            month: picker.shownMonth
            year: picker.shownYear
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Table
            Accessible.name: Qt.locale("en_US").standaloneMonthName(picker.shownMonth) + " " + picker.shownYear
            Keys.onPressed: (event) => picker.handleKey(event)
            // The grid takes the presses and reports the day; days outside the range do nothing.
            onClicked: function(day) { picker.choose(day) }
            // qmllint disable unqualified
            delegate: Rectangle {
                id: day
                required property var model
                readonly property bool inMonth: model.month === grid.month
                readonly property bool allowed: inMonth && picker.selectable(model.date)
                readonly property bool isSelected: inMonth && picker.dayValue(model.date) === picker.dayValue(picker.selected)
                objectName: inMonth ? "datePickerDay_" + model.day : ""
                opacity: inMonth ? 1 : 0
                implicitWidth: 40
                implicitHeight: 40
                radius: 20
                color: isSelected ? "#1E88E5" : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: inMonth ? Qt.formatDate(model.date, "d MMMM yyyy") : ""
                Accessible.selected: isSelected
                Accessible.onPressAction: picker.choose(model.date)
                Text {
                    anchors.centerIn: parent
                    text: day.model.day
                    textFormat: Text.PlainText
                    color: day.isSelected ? "white" : day.allowed ? "#212121" : "#61000000"
                    font.pixelSize: 14
                    Accessible.ignored: true
                }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            Button {
                objectName: "datePickerCancel"
                text: "Cancel"
                flat: true
                Accessible.name: text
                Accessible.onPressAction: clicked()
                onClicked: picker.finish(undefined)
            }
            Button {
                objectName: "datePickerOk"
                text: "OK"
                flat: true
                Accessible.name: text
                Accessible.onPressAction: clicked()
                onClicked: picker.finish(picker.selected)
            }
        }
    }
}
