import QtQuick
import QtTest
import Orbel
import Orbel.Core

// The window's first frame draws the splash screen from Qt Quick's own items (Main.qml); the
// shell built once that frame is on screen draws SplashScreen.qml in the width layer instead. At
// every breakpoint the second looks the same as the first, to the pixel.
Item {
    id: root

    Component { id: firstScreenComponent; FirstScreen {} }

    TestCase {
        name: "FirstFrame"
        when: windowShown

        // Visible items of that name, in the window's item tree.
        function named(item, name, out) {
            if (!item.visible)
                return out
            if (item.objectName === name)
                out.push(item)
            for (var i = 0; i < item.children.length; ++i)
                named(item.children[i], name, out)
            return out
        }

        function test_theShellDrawsTheFirstFrameAgain_data() {
            return [
                { tag: "desktop, resized", width: 1280, height: 800 },
                { tag: "tablet, scaled up", width: 900, height: 700 },
                { tag: "below the smallest, scaled down", width: 400, height: 700 },
                { tag: "4K, scaled up", width: 3000, height: 1200 },
            ]
        }

        function test_theShellDrawsTheFirstFrameAgain(data) {
            var firstScreen = createTemporaryObject(firstScreenComponent, root)
            var main = Qt.createComponent("qrc:/Orbel/Main.qml")
            compare(main.status, Component.Ready, main.errorString())
            var window = createTemporaryObject(main, null,
                                               { firstScreen: firstScreen, width: data.width, height: data.height })
            verify(window)
            waitForRendering(window.contentItem)
            compare(named(window.contentItem, "navigationStack", []).length, 0, "the splash alone")
            compare(named(window.contentItem, "splashSentence", []).length, 1)
            var first = grabImage(window.contentItem)

            // As start-up does; the next frame builds the shell.
            firstScreen.watch(window)
            window.update()
            tryVerify(function() { return named(window.contentItem, "navigationStack", []).length === 1 }, 5000)
            compare(named(window.contentItem, "SplashScreen", []).length, 1, "one splash, the shell's")
            var logo = named(window.contentItem, "splashLogo", [])[0]
            tryCompare(logo, "status", Image.Ready)
            waitForRendering(window.contentItem)
            var shell = grabImage(window.contentItem)
            verify(shell.equals(first), "the shell's splash looks as the first frame did")
        }
    }
}
