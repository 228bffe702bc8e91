import QtQuick
import QtTest
import Orbel
import Orbel.Core

Item {
    id: root

    FirstScreen { id: firstScreen }

    TestCase {
        name: "MainNavigation"
        when: windowShown

        property var window: null
        property var stack: null

        function initTestCase() {
            var component = Qt.createComponent("qrc:/Orbel/Main.qml")
            compare(component.status, Component.Ready, component.errorString())
            window = component.createObject(null, { firstScreen: firstScreen })
            verify(window)
            // As start-up does.
            firstScreen.watch(window)
            // The navigation is built once the splash has been drawn.
            tryVerify(function() { return findChild(window.contentItem, "navigationStack") !== null }, 2000)
            stack = findChild(window.contentItem, "navigationStack")
            tryCompare(stack, "busy", false)
        }
        function cleanupTestCase() { window.destroy() }

        function countPages(item) {
            var n = item.objectName === "SplashScreen" ? 1 : 0
            for (var i = 0; i < item.children.length; ++i)
                n += countPages(item.children[i])
            return n
        }

        function visibleSplashes(item) {
            if (!item.visible)
                return 0
            var n = item.objectName === "SplashScreen" ? 1 : 0
            for (var i = 0; i < item.children.length; ++i)
                n += visibleSplashes(item.children[i])
            return n
        }

        // Runs first (tests run in name order): the splash alone, beneath an empty stack.
        function test_a_startsWithTheSplashAlone() {
            compare(Navigator.stack, ["SplashScreen"])
            compare(stack.depth, 1)
            compare(visibleSplashes(window.contentItem), 1)
        }

        // A page pushed over the splash fades in above it; once it is in, the splash is hidden,
        // and popping that page shows the splash again.
        function test_b_pushOverTheSplashThenPopBack() {
            Navigator.push("RecentProjects")
            compare(Navigator.stack, ["SplashScreen", "RecentProjects"])
            verify(stack.busy)
            compare(visibleSplashes(window.contentItem), 1)
            tryCompare(stack, "busy", false, 1500)
            compare(visibleSplashes(window.contentItem), 0)
            Navigator.pop()
            compare(Navigator.stack, ["SplashScreen"])
            tryCompare(stack, "busy", false, 1500)
            compare(stack.depth, 1)
            compare(visibleSplashes(window.contentItem), 1)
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
            // The pages replaced are gone, not merely hidden: what is left is the new page and the
            // start-up splash beneath the stack.
            tryVerify(function() { return countPages(window.contentItem) === 2 }, 1000)
        }

        // A pop shows the page beneath whole at once and fades the leaving page out above it:
        // never two half-transparent pages over the layer's pale background.
        function test_popRevealsThePreviousWhole() {
            Navigator.push("SplashScreen")
            tryCompare(stack, "busy", false, 1500)
            var leaving = stack.currentItem
            Navigator.pop()
            var revealed = stack.currentItem
            verify(revealed !== leaving)
            var seen = []
            for (var i = 0; i < 5 && stack.busy; ++i) {
                seen.push([revealed.opacity, leaving.opacity])
                verify(leaving.z >= revealed.z, "the leaving page fades above the one beneath")
                wait(100)
            }
            verify(seen.length >= 3, "the pop takes its 600 ms")
            for (var j = 0; j < seen.length; ++j)
                compare(seen[j][0], 1, "the page beneath is whole at " + (j * 100) + " ms")
            verify(seen[seen.length - 1][1] < 1, "the leaving page fades")
            tryCompare(stack, "busy", false, 1500)
            compare(stack.currentItem.opacity, 1)
            compare(stack.depth, 1)
            Navigator.pop()
            compare(stack.depth, 1, "the last page stays")
        }

        // The focus ring draws over every page, the dialogs in them and the stock controls'
        // popups: it is the window's topmost child, above the layer those popups open in.
        function test_focusRingIsAboveEverything() {
            var ring = findChild(window.contentItem, "focusRing")
            verify(ring)
            compare(ring.parent, window.contentItem)
            var popup = Qt.createQmlObject("import QtQuick.Controls; Popup { width: 10; height: 10 }", window.contentItem)
            popup.open()
            var children = window.contentItem.children
            verify(children.length >= 3, "the shell, the popup layer and the ring")
            for (var i = 0; i < children.length; ++i)
                verify(children[i] === ring || children[i].z < ring.z, children[i] + " at z " + children[i].z)
            popup.close()
            popup.destroy()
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
