import QtQuick
import QtTest
import Orbel
import Orbel.Core

Item {
    id: root
    width: 1400
    height: 800

    Component {
        id: barComponent
        Item {
            id: page
            width: root.width
            height: root.height
            property alias bar: appBar
            property alias drawer: drawer
            property var barProperties: ({})
            CustomAppBar { id: appBar; endDrawer: drawer }
            EndDrawerWidget { id: drawer }
        }
    }
    Component { id: bareBar; CustomAppBar {} }
    // A page inside the responsive layer of a window 900 wide: laid out 800 wide, scaled up.
    Component {
        id: scaledPage
        ResponsiveLayer {
            width: 900
            height: 600
            property alias drawer: drawer
            Item {
                width: Sizes.screenWidth
                height: Sizes.screenHeight
                EndDrawerWidget { id: drawer }
            }
        }
    }

    SignalSpy { id: pushes; target: Navigator; signalName: "pushRequested" }

    TestCase {
        name: "CustomAppBar"
        when: windowShown

        function init() {
            Sizes.screenWidth = 1400
            Sizes.screenHeight = 800
            pushes.clear()
        }

        function test_initial_data() {
            return [
                { tag: "no username", props: {}, initial: "U" },
                { tag: "empty username", props: { username: "" }, initial: "U" },
                { tag: "lower-case first letter", props: { username: "bob" }, initial: "B" },
                { tag: "accented letter", props: { username: "émile" }, initial: "É" },
            ]
        }
        function test_initial(data) {
            var bar = createTemporaryObject(bareBar, root, data.props)
            compare(bar.initial, data.initial)
            compare(findChild(bar, "initialText").text, data.initial)
            compare(findChild(bar, "initialBadge").Accessible.name, data.initial)
        }

        function test_backArrowUnlessTheFlagIsGiven_data() {
            return [
                { tag: "flag absent", props: {}, arrow: true },
                { tag: "flag false", props: { isNeedAppbar: false }, arrow: false },
                { tag: "flag true", props: { isNeedAppbar: true }, arrow: false },
            ]
        }
        function test_backArrowUnlessTheFlagIsGiven(data) {
            var bar = createTemporaryObject(bareBar, root, data.props)
            compare(findChild(bar, "backArrow").visible, data.arrow)
        }

        function test_leadingWidth_data() {
            return [
                { tag: "1000 wide", width: 1000, leading: 56 },
                { tag: "1001 wide", width: 1001, leading: 1001 * 0.05 },
                { tag: "2000 wide", width: 2000, leading: 100 },
            ]
        }
        function test_leadingWidth(data) {
            Sizes.screenWidth = data.width
            var bar = createTemporaryObject(bareBar, root)
            compare(findChild(bar, "appBarLeading").width, data.leading)
            compare(findChild(bar, "appBarLeading").x, 30)
        }

        function test_logoPushesTheHomeScreen() {
            var bar = createTemporaryObject(bareBar, root, { isNeedAppbar: false })
            mouseClick(findChild(bar, "appBarLogo"))
            compare(pushes.count, 1)
            compare(pushes.signalArguments[0][0], "RecentProjects")
        }

        // The drawer is part of the page: laid out at the logical width and scaled with it.
        function test_drawerIsScaledWithThePage() {
            var layer = createTemporaryObject(scaledPage, root)
            compare(Sizes.screenWidth, 800)
            layer.drawer.open()
            tryCompare(layer.drawer, "opened", true)
            var panel = layer.drawer.contentItem
            compare(panel.width, 304)
            var onWindow = panel.mapToItem(layer, 0, 0, panel.width, panel.height)
            fuzzyCompare(onWindow.width, 304 * 900 / 800, 0.01)
            fuzzyCompare(onWindow.x + onWindow.width, 900, 0.01)
            fuzzyCompare(onWindow.height, 600, 0.01)
            layer.drawer.close()
            tryCompare(layer.drawer, "visible", false)
        }

        function test_badgeOpensTheDrawerWhoseLogoutSignsOut() {
            AuthController.instance.login("ada@example.com", "secret1")
            tryCompare(AuthController.instance, "signedIn", true)
            var page = createTemporaryObject(barComponent, root)
            mouseClick(findChild(page.bar, "initialBadge"))
            tryCompare(page.drawer, "opened", true)
            var logout = findChild(page.drawer.contentItem, "logoutButton")
            verify(logout)
            compare(logout.Accessible.name, "LOGOUT")
            mouseClick(logout)
            tryCompare(AuthController.instance, "signedIn", false)
            tryCompare(page.drawer, "opened", false)
        }
    }
}
