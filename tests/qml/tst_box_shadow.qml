import QtQuick
import QtTest
import Orbel
import Orbel.Core

Item {
    id: root
    width: 400
    height: 300

    // A white rounded box on a plain ground, its shadow beneath it.
    Component {
        id: shadowedBox
        Item {
            property alias shadow: boxShadow
            property alias box: box
            width: 400
            height: 300
            Rectangle {
                anchors.fill: parent
                z: -2
                color: "#EDE7EE"
            }
            Rectangle {
                id: box
                x: 100
                y: 80
                width: 200
                height: 100
                radius: 10
                color: "white"
            }
            BoxShadow {
                id: boxShadow
                anchors.fill: box
                cornerRadius: box.radius
                blur: 6
                verticalOffset: 3
                color: "#80000000"
                drawn: true
                z: -1
            }
        }
    }

    TestCase {
        name: "BoxShadow"
        when: windowShown

        function picture(shadow) {
            return findChild(shadow, "boxShadowPicture")
        }

        // How much darker than the ground a pixel is.
        function darkness(image, x, y) {
            return image.red(10, 10) - image.red(x, y)
        }

        // Where the renderer draws no blurred shadow, and while hidden, nothing is built.
        function test_builtOnlyWhereDrawn_data() {
            return [
                { tag: "not drawn", drawn: false, visible: true },
                { tag: "hidden", drawn: true, visible: false }
            ]
        }
        function test_builtOnlyWhereDrawn(data) {
            var scene = createTemporaryObject(shadowedBox, root)
            scene.shadow.drawn = data.drawn
            scene.shadow.visible = data.visible
            compare(picture(scene.shadow).item, null)
            scene.shadow.drawn = true
            scene.shadow.visible = true
            verify(picture(scene.shadow).item !== null)
        }

        // The picture lies round the box, moved by the offsets, and from the shared nine parts
        // for a box with room for them or a picture of the box's own size for a low one.
        function test_placeAndPicture_data() {
            return [
                { tag: "room for the parts", height: 100, dx: 0, dy: 3, shared: true },
                { tag: "low box", height: 20, dx: 0, dy: 3, shared: false },
                { tag: "moved both ways", height: 100, dx: -2.4, dy: 4.6, shared: true }
            ]
        }
        function test_placeAndPicture(data) {
            var scene = createTemporaryObject(shadowedBox, root)
            scene.box.height = data.height
            scene.shadow.horizontalOffset = data.dx
            scene.shadow.verticalOffset = data.dy
            var p = picture(scene.shadow)
            tryCompare(p.item, "status", Image.Ready)
            compare(p.x, Math.round(data.dx) - 6)
            compare(p.y, Math.round(data.dy) - 6)
            compare(p.width, 212)
            compare(p.height, data.height + 12)
            var nineParts = Shadows.source(10, 6, "#80000000")
            compare(String(p.item.source) === String(nineParts), data.shared)
            // A low box has no stretch across its height; it is as wide as any.
            compare(p.item.border.left, Shadows.border(10, 6))
            compare(p.item.border.top, data.shared ? Shadows.border(10, 6) : 0)
        }

        // Drawn beneath the box: strongest just under it (it falls 3 pixels down), fading out,
        // nothing a blur's reach away, the box itself untouched.
        function test_drawsBeneathTheBox() {
            var scene = createTemporaryObject(shadowedBox, root)
            tryCompare(picture(scene.shadow).item, "status", Image.Ready)
            waitForRendering(scene)
            var image = grabImage(scene)
            var middle = 200
            compare(image.pixel(middle, 130), Qt.rgba(1, 1, 1, 1))
            var under = darkness(image, middle, 181)
            var above = darkness(image, middle, 78)
            verify(under > 20, "under " + under)
            verify(above < under, "above " + above + ", under " + under)
            verify(darkness(image, middle, 186) < under, "fades out")
            compare(image.pixel(middle, 192), image.pixel(10, 10))
            compare(image.pixel(92, 130), image.pixel(10, 10))
            // The same on both sides.
            verify(darkness(image, 98, 130) > 0)
            fuzzyCompare(darkness(image, 98, 130), darkness(image, 301, 130), 1)
        }
    }
}
