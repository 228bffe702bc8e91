import QtQuick
import QtQuick.Controls
import QtTest
import Orbel
import Orbel.Core

// The focus ring: around the control that has focus while the keyboard is in use, around a text
// field whatever gave it focus, following the control as it scrolls and gone once it is cut off,
// hidden or left.
Item {
    id: root
    width: 800
    height: 600

    Item {
        id: plain
        objectName: "plain"
        width: 10
        height: 10
    }
    PressableButton {
        id: outside
        objectName: "outside"
        label: "Outside"
        x: 500
        y: 20
        width: 120
        height: 40
    }
    Flickable {
        id: scroller
        x: 100
        y: 100
        width: 300
        height: 200
        clip: true
        contentWidth: width
        contentHeight: 1000

        PressableButton {
            id: inner
            objectName: "inner"
            label: "Inner"
            x: 20
            y: 50
            width: 120
            height: 40
        }
        TextField {
            id: field
            objectName: "field"
            x: 20
            y: 120
            width: 200
            height: 40
            Accessible.name: "Field"
        }
    }

    FocusRing {
        id: ring
        z: 100
    }

    TestCase {
        name: "FocusRing"
        when: windowShown

        readonly property var tracker: ring.tracker

        function init() {
            scroller.contentY = 0
            inner.visible = true
            plain.forceActiveFocus()
            // Back to the mouse.
            mouseClick(root, 790, 590)
        }

        function frame() { return findChild(ring, "focusRingFrame") }

        function inRoot(item) {
            const p = item.mapToItem(root, 0, 0)
            return Qt.rect(p.x, p.y, item.width, item.height)
        }
        function compareRect(actual, expected) {
            compare(actual.x, expected.x, "x")
            compare(actual.y, expected.y, "y")
            compare(actual.width, expected.width, "width")
            compare(actual.height, expected.height, "height")
        }
        // The drawn frame stands around the control on every side.
        function verifyRingAround(item) {
            verify(tracker.shown)
            compare(tracker.target, item)
            compareRect(tracker.rect, inRoot(item))
            const f = frame()
            verify(f.visible)
            verify(f.x < tracker.rect.x && f.y < tracker.rect.y)
            verify(f.x + f.width > tracker.rect.x + tracker.rect.width)
            verify(f.y + f.height > tracker.rect.y + tracker.rect.height)
            compare(f.border.color, Theme.focusRing)
        }

        function test_tabShowsTheRingAMouseClickDoesNot() {
            keyClick(Qt.Key_Tab)
            // The chain starts with the first control that Tab reaches.
            const first = root.Window.activeFocusItem
            verify(first === outside || first === inner || first === field, String(first))
            inner.forceActiveFocus(Qt.TabFocusReason)
            verifyRingAround(inner)
            // A click gives the button focus, but the keyboard is not in use.
            mouseClick(outside)
            compare(root.Window.activeFocusItem, outside)
            verify(!tracker.shown)
            verify(!frame().visible)
            // A key press brings the ring back on the same control.
            keyClick(Qt.Key_Shift)
            verifyRingAround(outside)
        }

        function test_aTextFieldShowsItWhateverFocusedIt() {
            mouseClick(field)
            compare(root.Window.activeFocusItem, field)
            verifyRingAround(field)
        }

        function test_anItemTabDoesNotReachHasNone() {
            keyClick(Qt.Key_Shift)
            plain.forceActiveFocus()
            compare(root.Window.activeFocusItem, plain)
            verify(!tracker.shown)
            compare(tracker.target, null)
        }

        function test_itFollowsAScrollAndGoesWhenCutOff() {
            keyClick(Qt.Key_Shift)
            inner.forceActiveFocus(Qt.TabFocusReason)
            verifyRingAround(inner)
            scroller.contentY = 30
            verifyRingAround(inner)
            compare(tracker.rect.y, 100 + 50 - 30)
            // Half out of the scroll area: the ring goes round the part that shows.
            scroller.contentY = 70
            compare(tracker.rect.y, 100)
            compare(tracker.rect.height, 20)
            // Wholly out.
            scroller.contentY = 400
            verify(!tracker.shown)
            verify(!frame().visible)
            scroller.contentY = 0
            verifyRingAround(inner)
        }

        function test_itGoesWithAHiddenOrLeftControl() {
            keyClick(Qt.Key_Shift)
            inner.forceActiveFocus(Qt.TabFocusReason)
            verifyRingAround(inner)
            outside.forceActiveFocus(Qt.TabFocusReason)
            verifyRingAround(outside)
            inner.forceActiveFocus(Qt.TabFocusReason)
            // Hidden, it may keep focus; the ring goes all the same.
            inner.visible = false
            verify(!tracker.shown)
            verify(!frame().visible)
            inner.visible = true
            verifyRingAround(inner)
        }
    }
}
