import QtQuick
import QtTest
import Orbel

// Keyboard focus and an open dialog: Tab and Backtab go round the dialog's own controls and
// never reach the page beneath; Escape closes a dialog that may be dismissed.
Item {
    id: root
    width: 1200
    height: 800

    Component {
        id: pageComponent
        Item {
            id: page
            anchors.fill: parent
            property alias before: before
            property alias after: after
            PressableButton { id: before; objectName: "pageBefore"; label: "Before"; width: 100; height: 40 }
            PressableButton { id: after; objectName: "pageAfter"; label: "After"; y: 700; width: 100; height: 40 }
        }
    }
    Component {
        id: dialogComponent
        ModalDialog {
            title: "Project"
            Column {
                PressableButton { objectName: "first"; label: "First"; width: 100; height: 40 }
                TextInput { objectName: "field"; width: 100; height: 40; activeFocusOnTab: true }
                PressableButton { objectName: "disabled"; label: "Off"; enabled: false; width: 100; height: 40 }
                PressableButton { objectName: "last"; label: "Last"; width: 100; height: 40 }
            }
        }
    }
    Component {
        id: emptyDialogComponent
        ModalDialog { title: "Working"; dismissible: false }
    }

    SignalSpy { id: finished; signalName: "finished" }
    SignalSpy { id: dismissed; signalName: "dismissed" }

    TestCase {
        name: "ModalDialogFocus"
        when: windowShown

        function init() {
            finished.clear()
        }

        function openOn(page, component) {
            const dialog = createTemporaryObject(component || dialogComponent, page)
            verify(dialog)
            finished.target = dialog
            dialog.open()
            verify(dialog.isOpen)
            waitForRendering(dialog)
            return dialog
        }

        function inside(box, item) {
            for (let i = item; i; i = i.parent)
                if (i === box)
                    return true
            return false
        }

        // The objectNames focus visits over `count` presses of `key`.
        function visits(key, modifiers, count) {
            const out = []
            for (let i = 0; i < count; ++i) {
                keyClick(key, modifiers)
                out.push(root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : "")
            }
            return out
        }

        function test_tabGoesRoundTheDialog_data() {
            return [
                { tag: "Tab", key: Qt.Key_Tab, modifiers: Qt.NoModifier,
                  expected: ["first", "field", "last", "first", "field", "last", "first"] },
                { tag: "Shift+Tab", key: Qt.Key_Tab, modifiers: Qt.ShiftModifier,
                  expected: ["last", "field", "first", "last", "field", "first", "last"] },
                { tag: "Backtab", key: Qt.Key_Backtab, modifiers: Qt.NoModifier,
                  expected: ["last", "field", "first", "last", "field", "first", "last"] },
            ]
        }
        function test_tabGoesRoundTheDialog(data) {
            const page = createTemporaryObject(pageComponent, root)
            page.before.forceActiveFocus()
            openOn(page)
            compare(visits(data.key, data.modifiers, data.expected.length), data.expected)
        }

        function test_focusOnThePageIsPulledIn() {
            const page = createTemporaryObject(pageComponent, root)
            openOn(page)
            // Focus put on the page behind the dialog's back comes into the dialog with the next Tab.
            page.before.forceActiveFocus()
            compare(visits(Qt.Key_Tab, Qt.NoModifier, 1), ["first"])
            page.after.forceActiveFocus()
            compare(visits(Qt.Key_Tab, Qt.ShiftModifier, 1), ["last"])
        }

        function test_aDialogWithoutControlsKeepsFocus() {
            const page = createTemporaryObject(pageComponent, root)
            const dialog = openOn(page, emptyDialogComponent)
            const held = root.Window.activeFocusItem
            verify(dialog.box.activeFocus)
            compare(visits(Qt.Key_Tab, Qt.NoModifier, 2), [held.objectName, held.objectName])
            verify(dialog.box.activeFocus)
        }

        // A dialog that a press outside does not close still closes on Escape, and both ways
        // report that it was dismissed.
        function test_escapeClosesEveryDialog_data() {
            return [ { tag: "dismissible", component: dialogComponent, outside: true },
                     { tag: "not dismissible", component: emptyDialogComponent, outside: false } ]
        }
        function test_escapeClosesEveryDialog(data) {
            const page = createTemporaryObject(pageComponent, root)
            let dialog = openOn(page, data.component)
            dismissed.target = dialog
            dismissed.clear()
            mouseClick(root, 5, 5)
            compare(dialog.isOpen, !data.outside)
            compare(dismissed.count, data.outside ? 1 : 0)
            if (data.outside) {
                dialog = openOn(page, data.component)
                dismissed.target = dialog
                dismissed.clear()
                finished.clear()
            }
            keyClick(Qt.Key_Escape)
            verify(!dialog.isOpen)
            compare(finished.count, 1)
            compare(finished.signalArguments[0][0], undefined)
            compare(dismissed.count, 1)
        }

        // Closed, whichever way, a dialog gives focus back to the control that had it, so the
        // keys go on where the user was.
        function test_focusGoesBackWhereItWas_data() {
            return [ { tag: "Escape", close: dialog => keyClick(Qt.Key_Escape) },
                     { tag: "a result", close: dialog => dialog.finish("done") },
                     { tag: "a press outside", close: dialog => mouseClick(root, 600, 790) } ]
        }
        function test_focusGoesBackWhereItWas(data) {
            const page = createTemporaryObject(pageComponent, root)
            page.after.forceActiveFocus()
            const dialog = openOn(page)
            verify(inside(dialog.box, root.Window.activeFocusItem))
            data.close(dialog)
            verify(!dialog.isOpen)
            compare(root.Window.activeFocusItem, page.after)
        }

        function test_escapeClosesWithoutAResult_data() {
            return [ { tag: "on a button", focus: "first" }, { tag: "in a text box", focus: "field" } ]
        }
        function test_escapeClosesWithoutAResult(data) {
            const page = createTemporaryObject(pageComponent, root)
            const dialog = openOn(page)
            findChild(dialog, data.focus).forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(finished.count, 1)
            compare(finished.signalArguments[0][0], undefined)
            verify(!dialog.isOpen)
            // Closed, it lets Tab go on over the page again.
            page.before.forceActiveFocus()
            compare(visits(Qt.Key_Tab, Qt.NoModifier, 1), ["pageAfter"])
        }

        function test_aCoveredDialogLetsTabThrough() {
            // A page pushed over the one that holds an open dialog hides it; its own controls get Tab.
            const under = createTemporaryObject(pageComponent, root)
            const dialog = openOn(under)
            under.visible = false
            const over = createTemporaryObject(pageComponent, root)
            over.before.forceActiveFocus()
            compare(visits(Qt.Key_Tab, Qt.NoModifier, 2), ["pageAfter", "pageBefore"])
            // Back on top, the dialog holds focus again.
            over.visible = false
            under.visible = true
            compare(visits(Qt.Key_Tab, Qt.NoModifier, 1), ["first"])
            verify(dialog.isOpen)
        }

        function test_theNewestDialogHoldsFocus() {
            const page = createTemporaryObject(pageComponent, root)
            const lower = openOn(page)
            const upper = openOn(page)
            compare(visits(Qt.Key_Tab, Qt.NoModifier, 4), ["first", "field", "last", "first"])
            verify(inside(upper.box, root.Window.activeFocusItem))
            // Once it closes, focus goes round the one beneath.
            keyClick(Qt.Key_Escape)
            verify(!upper.isOpen && lower.isOpen)
            keyClick(Qt.Key_Tab)
            verify(inside(lower.box, root.Window.activeFocusItem))
        }
    }
}
