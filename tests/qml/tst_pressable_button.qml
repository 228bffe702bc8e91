import QtQuick
import QtTest
import Orbel

// The behaviour every button of ours shares (PressableButton): a click, Space, Return and Enter
// press it; a press dragged off it and let go there does nothing; a click or Tab gives it focus,
// and only the keyboard's focus shows; the pointer over it makes it hovered; its background fills
// it beneath everything else and its content sits inside its padding, which with the background
// gives its natural size.
Item {
    id: root
    width: 600
    height: 400

    // Pointer events beneath the button (a row behind a control, say).
    MouseArea {
        id: beneath
        x: 0
        y: 0
        width: 300
        height: 300
        hoverEnabled: true
    }

    Component {
        id: buttonComponent
        PressableButton {
            x: 50
            y: 50
            width: 120
            height: 40
            label: "Go"
            padding: 6
            background: Rectangle { objectName: "buttonFill"; color: "gray" }
            contentItem: Item { objectName: "buttonContent"; implicitWidth: 70; implicitHeight: 20 }
            Rectangle { objectName: "buttonChild"; width: 10; height: 10 }
        }
    }
    Component {
        id: sizedByContent
        PressableButton {
            label: "Natural"
            padding: 12
            background: Rectangle { implicitWidth: 60; implicitHeight: 60 }
            contentItem: Item { implicitWidth: 100; implicitHeight: 10 }
        }
    }
    Component {
        id: sizedByItself
        PressableButton {
            label: "Own size"
            implicitWidth: 50
            implicitHeight: 30
            contentItem: Item { implicitWidth: 100; implicitHeight: 100 }
        }
    }
    Component {
        id: checkableComponent
        PressableButton { x: 50; y: 50; width: 120; height: 40; label: "Tick"; checkable: true }
    }
    Component { id: neighbourComponent; PressableButton { x: 300; y: 50; width: 60; height: 40; label: "Next" } }
    Component { id: spyComponent; SignalSpy { signalName: "clicked" } }

    TestCase {
        name: "PressableButton"
        when: windowShown

        function make(component) {
            var button = createTemporaryObject(component || buttonComponent, root)
            verify(button)
            var spy = createTemporaryObject(spyComponent, root, { target: button })
            return { button: button, spy: spy }
        }

        function init() {
            mouseMove(root, 590, 390)
            root.forceActiveFocus()
        }

        // Where the pointer goes between press and release, and whether that presses the button:
        // it is down while the pointer is over it and clicks only when let go over it.
        function test_pointer_data() {
            return [
                { tag: "a click", moves: [], release: [60, 20], down: [true], clicks: 1 },
                { tag: "dragged within", moves: [[100, 30]], release: [100, 30], down: [true], clicks: 1 },
                { tag: "dragged off and let go there", moves: [[200, 20]], release: [200, 20], down: [false], clicks: 0 },
                { tag: "dragged off and back", moves: [[200, 20], [60, 20]], release: [60, 20], down: [false, true], clicks: 1 },
            ]
        }
        function test_pointer(data) {
            var b = make()
            mousePress(b.button, 60, 20)
            verify(b.button.pressed)
            verify(b.button.down)
            for (var i = 0; i < data.moves.length; ++i) {
                mouseMove(b.button, data.moves[i][0], data.moves[i][1])
                compare(b.button.down, data.down[i], "down after move " + i)
            }
            mouseRelease(b.button, data.release[0], data.release[1])
            verify(!b.button.pressed)
            compare(b.spy.count, data.clicks)
        }

        function test_onlyTheLeftButtonPresses() {
            var b = make()
            mouseClick(b.button, 60, 20, Qt.RightButton)
            verify(!b.button.pressed)
            compare(b.spy.count, 0)
            mouseDoubleClickSequence(b.button, 60, 20)
            compare(b.spy.count, 2, "each click of a double click")
        }

        function test_disabledTakesNoPress() {
            var b = make()
            b.button.enabled = false
            mouseClick(b.button, 60, 20)
            b.button.forceActiveFocus()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            compare(b.spy.count, 0)
            verify(!b.button.pressed)
        }

        // Space presses on its press and clicks on its release; Return and Enter click at once.
        function test_keys() {
            var b = make()
            b.button.forceActiveFocus()
            keyPress(Qt.Key_Space)
            verify(b.button.down)
            compare(b.spy.count, 0)
            keyRelease(Qt.Key_Space)
            verify(!b.button.down)
            compare(b.spy.count, 1)
            keyClick(Qt.Key_Return)
            compare(b.spy.count, 2)
            keyClick(Qt.Key_Enter)
            compare(b.spy.count, 3)
            keyClick(Qt.Key_A)
            compare(b.spy.count, 3)
            // Focus gone while Space is held lets go without a click.
            keyPress(Qt.Key_Space)
            verify(b.button.down)
            root.forceActiveFocus()
            verify(!b.button.down)
            keyRelease(Qt.Key_Space)
            compare(b.spy.count, 3)
        }

        // A click and Tab both give focus; only Tab's shows as the button's own focus.
        function test_focus() {
            var b = make()
            var next = createTemporaryObject(neighbourComponent, root)
            verify(b.button.activeFocusOnTab)
            mouseClick(b.button, 60, 20)
            verify(b.button.activeFocus)
            verify(!b.button.visualFocus)
            keyClick(Qt.Key_Tab)
            verify(next.activeFocus)
            verify(next.visualFocus)
            keyClick(Qt.Key_Backtab)
            verify(b.button.activeFocus)
            verify(b.button.visualFocus)
            next.forceActiveFocus()
            verify(!next.visualFocus)
            b.button.focusPolicy = Qt.NoFocus
            verify(!b.button.activeFocusOnTab)
            mouseClick(b.button, 60, 20)
            verify(!b.button.activeFocus)
            compare(b.spy.count, 2)
        }

        // Hovered while the pointer is over it; the pointer still reaches a hover area beneath.
        function test_hover() {
            var b = make()
            mouseMove(b.button, 60, 20)
            verify(b.button.hovered)
            verify(beneath.containsMouse)
            mouseMove(b.button, 200, 20)
            verify(!b.button.hovered)
            mouseMove(b.button, 60, 20)
            verify(b.button.hovered)
            b.button.visible = false
            verify(!b.button.hovered)
            b.button.visible = true
            mouseMove(b.button, 62, 20)
            verify(b.button.hovered)
        }

        function test_checkable() {
            var b = make(checkableComponent)
            mouseClick(b.button, 60, 20)
            verify(b.button.checked)
            b.button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(!b.button.checked)
            compare(b.spy.count, 2)
            var plain = make()
            mouseClick(plain.button, 60, 20)
            verify(!plain.button.checked)
        }

        // The background fills the button beneath its other children; the content fills it
        // inside the padding, and follows its size.
        function test_backgroundAndContent() {
            var b = make().button
            var fill = b.background
            var content = b.contentItem
            compare(fill.parent, b)
            compare(content.parent, b)
            compare([fill.x, fill.y, fill.width, fill.height], [0, 0, 120, 40])
            compare(fill.z, -1)
            compare([content.x, content.y, content.width, content.height], [6, 6, 108, 28])
            b.width = 200
            b.padding = 10
            compare([fill.width, content.x, content.width, content.height], [200, 10, 180, 20])
            // Drawn above the child declared with them, as the button's last children.
            var kids = b.children
            compare(kids[kids.length - 2], fill)
            compare(kids[kids.length - 1], content)
        }

        function test_naturalSize_data() {
            return [
                { tag: "the content and its padding, or the background", component: sizedByContent, size: [124, 60] },
                { tag: "its own", component: sizedByItself, size: [50, 30] },
            ]
        }
        function test_naturalSize(data) {
            var b = createTemporaryObject(data.component, root)
            compare([b.implicitWidth, b.implicitHeight], data.size)
            compare([b.width, b.height], data.size)
        }
    }
}
