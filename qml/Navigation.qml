import QtQuick
import Orbel.Core
import Orbel

// The navigation stack of every page after the splash screen, and the snack bars above it.
// The splash is drawn by Shell.qml beneath this item and counts as the bottom page until a
// replace-all removes it.
Item {
    id: root

    property var pageNames: ["SplashScreen"]
    readonly property bool splashInStack: pageNames.length > 0 && pageNames[0] === "SplashScreen"
    // The splash shows while no page covers it, and while a page fades in over it or away from it.
    readonly property bool splashVisible: splashInStack ? (stack.depth === 1 || stack.busy)
                                                        : stack.busy && splashWasShown
    property bool splashWasShown: true
    // The splash screen drawn beneath, whose visibility this item decides once it is made.
    property Item splash: null
    Binding {
        target: root.splash
        property: "visible"
        value: root.splashVisible
        when: root.splash !== null
    }

    // Every page lives in the folder of its screen family.
    readonly property var pageFamilies: ({
        "SplashScreen": "accounts",
        "AuthScreen": "accounts",
        "RecentProjects": "projects",
        "SeeAllProjects": "projects",
        "SelectProjectMembers": "projects",
        "ProjectMembersList": "projects",
        "ProjectDashboard": "dashboard",
        "Timeline": "timeline"
    })
    function pageUrl(name) { return Qt.resolvedUrl("pages/" + pageFamilies[name] + "/" + name + ".qml") }
    function report() { Navigator.setStack(pageNames) }
    Component.onCompleted: report()

    function push(page, properties) {
        stack.push(pageUrl(page), properties)
        pageNames = pageNames.concat([page])
        report()
    }
    function replaceAll(page, properties) {
        splashWasShown = splashInStack && stack.depth === 1
        stack.replaceAll(pageUrl(page), properties)
        pageNames = [page]
        report()
    }
    function pop() {
        if (pageNames.length <= 1)
            return
        stack.pop()
        pageNames = pageNames.slice(0, pageNames.length - 1)
        report()
    }

    // "?" outside a text field opens the shortcuts sheet over the page on top, once.
    property bool sheetOpen: false
    ShortcutSheetKey {
        item: root
        enabled: !root.sheetOpen && stack.currentItem !== null
        onPressed: {
            root.sheetOpen = true
            Dialogs.open(shortcutsSheet, stack.currentItem, {})
        }
    }
    function sheetClosed() { sheetOpen = false }
    Component {
        id: shortcutsSheet
        // Closed, or gone with its page.
        // qmllint disable unqualified
        ShortcutsSheet {
            onFinished: root.sheetClosed()
            Component.onDestruction: root.sheetClosed()
        }
        // qmllint enable unqualified
    }

    PageStack {
        id: stack
        objectName: "navigationStack"
        anchors.fill: parent
        // A node of its own, which lists only the pages that show (see stack_accessibility.h):
        // the pages kept beneath the top one leave the accessibility tree.
        Accessible.role: Accessible.LayeredPane
        // Stands for the splash drawn beneath, so the first page fades in like every other.
        initialItem: Item { objectName: "splashPlaceholder" }
        // A pushed page, or one that replaces all, fades in over the page beneath, which stays
        // whole; a pop reveals the page beneath whole while the leaving one fades away above it,
        // so two half-transparent pages never show the layer's pale background through them.
        fadeDuration: 600
    }

    // Tab onto a control out of view scrolls it in.
    FocusIntoView {
        item: root
    }

    // Above every page and dialog, in the window's own pixels, and above the layer the stock
    // controls open their popups in (Qt Quick Controls puts it at z 1000001 in the window).
    FocusRing {
        parent: root.Window.contentItem
        z: 2000000
    }

    // Above every page, in logical units like the pages.
    SnackBarHost {
        anchors.fill: parent
        z: 10
    }
}
