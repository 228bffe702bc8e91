import QtQuick
import QtTest
import Orbel
import Orbel.Core

// The task forms' date picker by keys: the arrows move the selected day by a day and a week,
// Page Up and Page Down by a month, the month shown follows, the range holds, Return picks.
Item {
    id: root
    width: 1400
    height: 900

    Item {
        id: page
        anchors.fill: parent
    }
    Component {
        id: pickerComponent
        TaskDatePicker {}
    }

    TestCase {
        name: "TaskDatePickerKeys"
        when: windowShown

        property var picked: null
        property bool closed: false

        function open(properties) {
            picked = null
            closed = false
            Dialogs.open(pickerComponent, page, properties).then(day => { picked = day; closed = true })
            let picker = null
            tryVerify(() => {
                for (let i = 0; i < page.children.length; ++i)
                    if (page.children[i].objectName === "taskDatePicker" && page.children[i].isOpen)
                        picker = page.children[i]
                return picker !== null
            })
            waitForRendering(picker)
            return picker
        }
        function sameDay(a, b) {
            return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
        }
        function verifyDay(picker, expected, why) {
            verify(sameDay(picker.selected, expected), why + ": " + picker.selected.toDateString())
            compare(picker.shownMonth, expected.getMonth(), why + ": the month shown")
            compare(picker.shownYear, expected.getFullYear(), why + ": the year shown")
        }

        function test_keysMoveTheDayAndReturnPicks() {
            const picker = open({ firstDate: new Date(2025, 2, 1), selected: new Date(2025, 2, 15),
                                  lastDate: new Date(2100, 0, 1) })
            const grid = findChild(picker, "datePickerGrid")
            verify(grid.activeFocus, "the month grid has the keys once the picker opens")
            compare(grid.Accessible.role, Accessible.Table)
            compare(grid.Accessible.name, "March 2025")

            keyClick(Qt.Key_Right)
            verifyDay(picker, new Date(2025, 2, 16), "Right")
            verify(findChild(picker, "datePickerDay_16").isSelected, "the grid shows the day selected")
            keyClick(Qt.Key_Down)
            verifyDay(picker, new Date(2025, 2, 23), "Down")
            keyClick(Qt.Key_Left)
            verifyDay(picker, new Date(2025, 2, 22), "Left")
            keyClick(Qt.Key_Up)
            verifyDay(picker, new Date(2025, 2, 15), "Up")
            keyClick(Qt.Key_PageDown)
            verifyDay(picker, new Date(2025, 3, 15), "Page Down")
            compare(findChild(picker, "datePickerMonth").text, "April 2025")
            compare(grid.Accessible.name, "April 2025")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            verifyDay(picker, new Date(2025, 4, 6), "a week on into the next month")
            keyClick(Qt.Key_PageUp)
            keyClick(Qt.Key_PageUp)
            keyClick(Qt.Key_PageUp)
            verifyDay(picker, new Date(2025, 2, 1), "never before the first day")
            keyClick(Qt.Key_Left)
            verifyDay(picker, new Date(2025, 2, 1), "Left at the first day")
            verify(!closed)

            keyClick(Qt.Key_Return)
            tryVerify(() => closed)
            verify(sameDay(picked, new Date(2025, 2, 1)), String(picked))
        }

        function test_enterPicksAndEscapeCancels() {
            let picker = open({ firstDate: new Date(2025, 0, 1), selected: new Date(2025, 0, 31),
                                lastDate: new Date(2100, 0, 1) })
            keyClick(Qt.Key_PageDown)
            verifyDay(picker, new Date(2025, 1, 28), "to the end of a shorter month")
            keyClick(Qt.Key_Enter, Qt.KeypadModifier)
            tryVerify(() => closed)
            verify(sameDay(picked, new Date(2025, 1, 28)), String(picked))

            picker = open({ firstDate: new Date(2025, 0, 1), selected: new Date(2025, 0, 31),
                            lastDate: new Date(2100, 0, 1) })
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Escape)
            tryVerify(() => closed)
            compare(picked, undefined)
        }
    }
}
