import QtQuick
import QtTest
import Orbel

// The tooltip of a project tile (HoverTip): it comes after its delay, fades in and out, stands
// centred above its target in the window's own pixels even when the target is scaled, goes below
// when there is no room above, and keeps off the window's edges.
Item {
    id: root
    width: 900
    height: 700

    // A layer scaled as a tablet's is.
    Item {
        id: frame
        x: 50
        width: 800
        height: 622
        transformOrigin: Item.TopLeft
        scale: 1.125

        Rectangle {
            id: tile
            x: 10
            y: 100
            width: 200
            height: 100
            color: "red"
        }
    }

    Component {
        id: tipComponent
        HoverTip {
            target: tile
            delay: 100
            text: "Lens Assembly"
            content: Item { implicitWidth: 104; implicitHeight: 18; width: implicitWidth; height: implicitHeight }
        }
    }

    TestCase {
        name: "HoverTip"
        when: windowShown

        function init() {
            tile.x = 10
            tile.y = 100
        }

        function test_comesAfterItsDelayAndFades() {
            var tip = createTemporaryObject(tipComponent, root)
            compare(tip.parent, root.Window.contentItem)
            verify(!tip.visible)
            tip.wanted = true
            wait(50)
            verify(!tip.visible, "still waiting")
            tryVerify(function() { return tip.visible }, 500)
            verify(tip.opacity < 0.5)
            verify(!tip.opened)
            tryVerify(function() { return tip.opened }, 1000)
            compare(tip.opacity, 1)
            tip.wanted = false
            verify(!tip.opened)
            verify(tip.visible, "fading out")
            tryVerify(function() { return !tip.visible }, 1000)
            // Let go before its delay, it never shows.
            tip.wanted = true
            tip.wanted = false
            wait(300)
            verify(!tip.visible)
        }

        // A box of the content with 16 and 8 around it, at least 32 high, the content made only
        // while it shows.
        function test_box() {
            var tip = createTemporaryObject(tipComponent, root, { delay: 0 })
            tip.wanted = true
            compare([tip.width, tip.height], [136, 34])
            var fill = tip.children[tip.children.length - 2]
            compare(fill.color, Qt.color("#616161"))
            compare(fill.opacity, 0.9)
            compare(fill.radius, 2)
            var body = tip.children[tip.children.length - 1]
            compare([body.x, body.y], [16, 8])
            verify(body.item)
            tip.wanted = false
            tryVerify(function() { return !tip.visible }, 1000)
            compare(body.item, null)
        }

        // Where the box stands in the window, its size unscaled.
        function test_place_data() {
            return [
                // 24 above the scaled target, centred on it: 50 + (10 + (200 - 136) / 2) * 1.125.
                { tag: "above", x: 10, y: 100, at: [97.25, (100 - 34 - 24) * 1.125] },
                // No room above: 24 below it.
                { tag: "below", x: 10, y: 10, at: [97.25, (10 + 100 + 24) * 1.125] },
                // Off the right edge, kept 12 from it.
                { tag: "kept off the edge", x: 700, y: 100, at: [900 - 12 - 136, (100 - 34 - 24) * 1.125] },
            ]
        }
        function test_place(data) {
            tile.x = data.x
            tile.y = data.y
            var tip = createTemporaryObject(tipComponent, root, { delay: 0 })
            tip.wanted = true
            fuzzyCompare(tip.x, data.at[0], 0.01)
            fuzzyCompare(tip.y, data.at[1], 0.01)
            compare(tip.scale, 1)
        }
    }
}
