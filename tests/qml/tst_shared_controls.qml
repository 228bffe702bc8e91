import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Orbel

Item {
    id: root
    width: 800
    height: 600

    Component { id: spinnerBox; Item { width: 300; height: 200; property alias spinner: s; LoadingIndicator { id: s } } }
    Component { id: accentComponent; AccentButton { label: "Add Task"; width: 200; height: 48 } }
    Component { id: linkComponent; TextLink { text: "See all"; size: 16 } }
    Component {
        id: listComponent
        OrbelListView {
            width: 300; height: 300
            model: 50
            delegate: Rectangle { width: 300; height: 40; color: index % 2 ? "#eeeeee" : "white" }
        }
    }
    Component {
        id: flickComponent
        OrbelFlickable {
            width: 300; height: 300
            contentWidth: 300; contentHeight: 1000
        }
    }

    Component { id: radioComponent; RadioButton { text: "3D Design" } }
    Component { id: sliderComponent; Slider {} }

    TestCase {
        name: "SharedControls"
        when: windowShown

        function test_spinner() {
            var box = createTemporaryObject(spinnerBox, root)
            var s = box.spinner
            compare(s.width, 50)
            compare(s.height, 50)
            compare(s.x, (box.width - 50) / 2)
            compare(s.y, (box.height - 50) / 2)
            compare(s.color, Qt.color("#736879"))
            compare(s.cycleMs, 1200)
            compare(s.Accessible.role, Accessible.ProgressBar)
            compare(s.Accessible.name, "Loading")
            // Twelve dots around the ring, each at its own point of the fade.
            var dots = []
            for (var i = 0; i < s.children.length; ++i)
                if (s.children[i].rotation !== undefined && s.children[i].children.length === 1)
                    dots.push(s.children[i])
            compare(dots.length, 12)
            compare(dots[3].rotation, 90)
            var opacities = dots.map(function(d) { return d.children[0].opacity })
            for (var j = 1; j < 12; ++j)
                verify(opacities[j] !== opacities[j - 1], "dots fade in turn")
            var before = s.phase
            wait(200)
            verify(s.phase !== before, "the ring turns")
        }

        // A hidden spinner (a page keeps several until it waits) holds no dots and does not
        // turn; shown, it has its twelve again, turning.
        function test_hiddenSpinnerHoldsNoDots() {
            var box = createTemporaryObject(spinnerBox, root)
            var s = box.spinner
            function dots() {
                var n = 0
                for (var i = 0; i < s.children.length; ++i)
                    if (s.children[i].children.length === 1)
                        ++n
                return n
            }
            compare(dots(), 12)
            box.visible = false
            compare(dots(), 0)
            compare(s.running, false)
            box.visible = true
            compare(dots(), 12)
            var before = s.phase
            wait(200)
            verify(s.phase !== before, "the ring turns again")
        }

        function test_spinnerColour() {
            var box = createTemporaryObject(spinnerBox, root)
            box.spinner.color = "white"
            compare(box.spinner.children[1].children[0].color, Qt.color("white"))
        }

        function test_accentButton() {
            var b = createTemporaryObject(accentComponent, root)
            var spy = createTemporaryObject(spyComponent, root, { target: b, signalName: "clicked" })
            compare(b.Accessible.role, Accessible.Button)
            compare(b.Accessible.name, "Add Task")
            compare(b.background.color, Qt.color("#958890"))
            compare(b.contentItem.text, "Add Task")
            mouseClick(b)
            compare(spy.count, 1)
            b.enabled = false
            mouseClick(b)
            compare(spy.count, 1)
        }

        function test_textLink() {
            var l = createTemporaryObject(linkComponent, root)
            var spy = createTemporaryObject(spyComponent, root, { target: l, signalName: "clicked" })
            compare(l.Accessible.role, Accessible.Button)
            compare(l.Accessible.name, "See all")
            mouseClick(l)
            compare(spy.count, 1)
            l.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(spy.count, 2)
            keyClick(Qt.Key_Return)
            compare(spy.count, 3)
        }

        function test_scrollAreasBounce_data() {
            return [ { tag: "list", component: listComponent }, { tag: "flickable", component: flickComponent } ]
        }
        function test_scrollAreasBounce(data) {
            var area = createTemporaryObject(data.component, root)
            compare(area.boundsBehavior, Flickable.DragAndOvershootBounds)
            compare(area.boundsMovement, Flickable.FollowBoundsBehavior)
            verify(area.interactive)
            // A mouse drag scrolls.
            mouseDrag(area, 150, 250, 0, -150, Qt.LeftButton, Qt.NoModifier, 10)
            tryVerify(function() { return area.contentY > 50 }, 1000)
            // Pulling past the top overshoots, then springs back.
            area.contentY = 0
            mousePress(area, 150, 50)
            for (var y = 60; y <= 200; y += 20)
                mouseMove(area, 150, y, 10)
            verify(area.contentY < 0, "overshoots the top: " + area.contentY)
            mouseRelease(area, 150, 200)
            tryCompare(area, "contentY", 0, 3000)
        }

        // The stock controls we do not draw follow the Material light theme with a blue primary
        // and accent; our own widgets keep their colours.
        function test_stockControlsAreMaterialLightBlue() {
            var radio = createTemporaryObject(radioComponent, root)
            compare(radio.Material.theme, Material.Light)
            compare(radio.Material.primary, Material.color(Material.Blue))
            compare(radio.Material.accent, Material.color(Material.Blue))
            var slider = createTemporaryObject(sliderComponent, root)
            compare(slider.Material.accent, Material.color(Material.Blue))
            var accent = createTemporaryObject(accentComponent, root)
            compare(accent.background.color, Qt.color("#958890"))
        }
    }

    Component { id: spyComponent; SignalSpy {} }
}
