import QtQuick
import QtQuick.Controls
import QtTest
import Orbel
import Orbel.Core

Item {
    id: root

    TestCase {
        name: "MainNavigation"
        when: windowShown

        property var window: null
        property var stack: null

        function initTestCase() {
            var component = Qt.createComponent("qrc:/Orbel/Main.qml")
            compare(component.status, Component.Ready, component.errorString())
            window = component.createObject(null)
            verify(window)
            stack = findChild(window.contentItem, "navigationStack")
            verify(stack)
            tryCompare(stack, "busy", false)
        }
        function cleanupTestCase() { window.destroy() }

        function countPages(item) {
            var n = item.objectName === "SplashScreen" ? 1 : 0
            for (var i = 0; i < item.children.length; ++i)
                n += countPages(item.children[i])
            return n
        }

        function test_startsWithTheSplashAlone() {
            compare(Navigator.stack, ["SplashScreen"])
            compare(stack.depth, 1)
            compare(stack.currentItem.objectName, "SplashScreen")
            compare(stack.currentItem.opacity, 1)
        }

        // Every page change fades the new page in over 600 ms.
        function test_pushFadesIn() {
            Navigator.push("SplashScreen")
            var page = stack.currentItem
            compare(stack.depth, 2)
            verify(stack.busy)
            verify(page.opacity < 0.5, "starts transparent: " + page.opacity)
            wait(300)
            verify(page.opacity > 0.2 && page.opacity < 0.8, "half way at 300 ms: " + page.opacity)
            tryCompare(stack, "busy", false, 1500)
            compare(page.opacity, 1)
            compare(Navigator.stack, ["SplashScreen", "SplashScreen"])
        }

        // Replacing every page fades the new one in and leaves it alone on the stack.
        function test_replaceAllLeavesOnlyTheNewPage() {
            Navigator.push("SplashScreen")
            tryCompare(stack, "busy", false, 1500)
            var old = [stack.get(0), stack.get(1)]
            Navigator.replaceAll("SplashScreen")
            var page = stack.currentItem
            verify(old.indexOf(page) < 0)
            verify(page.opacity < 0.5)
            tryCompare(stack, "busy", false, 1500)
            compare(page.opacity, 1)
            compare(stack.depth, 1)
            compare(Navigator.stack, ["SplashScreen"])
            // The pages replaced are gone, not merely hidden.
            tryVerify(function() { return countPages(window.contentItem) === 1 }, 1000)
        }

        function test_popFadesInThePrevious() {
            Navigator.push("SplashScreen")
            tryCompare(stack, "busy", false, 1500)
            Navigator.pop()
            verify(stack.currentItem.opacity < 0.5)
            tryCompare(stack, "busy", false, 1500)
            compare(stack.currentItem.opacity, 1)
            compare(stack.depth, 1)
            Navigator.pop()
            compare(stack.depth, 1, "the last page stays")
        }

        function test_snackBarsFloatOverThePages() {
            var host = findChild(window.contentItem, "snackBarHost")
            verify(host)
            verify(host.z > stack.z)
            compare(host.width, stack.width)
            compare(host.height, stack.height)
        }
    }
}
