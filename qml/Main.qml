import QtQuick
import Orbel.Core
import "widgets"
import "pages/accounts"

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

    // Navigation.qml is named only here, by address: a typed reference would make this file
    // depend on it, and it (with the Qt Quick Controls) would be compiled before the first frame.
    function ensureNavigation() {
        if (!navigationLoader.item)
            navigationLoader.setSource("Navigation.qml", { splash: splash })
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

    // Sized from the window rather than filled into the content item: that item stays 0x0 until
    // the window is shown, and the splash would first be laid out at the smallest breakpoint.
    ResponsiveLayer {
        width: window.width
        height: window.height

        // Bound, not anchored: anchors apply only as each item completes, after the sentence
        // inside has already been laid out once for no room.
        // Shown until the navigation hides it.
        SplashScreen {
            id: splash
            width: parent.width
            height: parent.height
        }

        Loader {
            id: navigationLoader
            anchors.fill: parent
            asynchronous: false
        }
    }
}
