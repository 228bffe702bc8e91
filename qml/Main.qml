import QtQuick
import Orbel.Core
import "widgets"
import "pages"

// The splash screen is all the first frame draws; the navigation (Qt Quick Controls, pages,
// snack bars) and the other fonts are built right after it is on screen.
Window {
    id: window
    objectName: "mainWindow"
    visible: true
    width: 1280
    height: 800
    title: ""
    color: "#F5F5F5"

    readonly property alias navigation: navigationLoader.item

    function ensureNavigation() {
        navigationLoader.active = true
        return navigationLoader.item
    }

    Component.onCompleted: {
        Fonts.loadAfterFirstFrame(window)
        FirstFrame.watch(window)
        Navigator.setStack(["SplashScreen"])
    }

    Connections {
        target: FirstFrame
        function onShown() { window.ensureNavigation() }
    }

    Connections {
        target: Navigator
        function onPushRequested(page, properties) { window.ensureNavigation().push(page, properties) }
        function onReplaceAllRequested(page, properties) { window.ensureNavigation().replaceAll(page, properties) }
        function onPopRequested() { window.ensureNavigation().pop() }
    }

    ResponsiveLayer {
        anchors.fill: parent

        SplashScreen {
            anchors.fill: parent
            visible: !navigationLoader.item || navigationLoader.item.splashVisible
        }

        Loader {
            id: navigationLoader
            anchors.fill: parent
            active: false
            asynchronous: false
            source: "Navigation.qml"
        }
    }
}
