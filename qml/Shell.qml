import QtQuick
import Orbel.Core

// Everything the window shows after its first frame: the width layer, the splash screen in it,
// and the navigation (Qt Quick Controls, the pages, snack bars) above the splash.
ResponsiveLayer {
    id: shell

    Component.onCompleted: Fonts.loadRemaining()

    // Bound, not anchored: anchors apply only as each item completes, after the sentence inside
    // has already been laid out once for no room.
    // Shown until the navigation hides it.
    SplashScreen {
        id: splash
        width: parent.width
        height: parent.height
    }

    Navigation {
        id: navigation
        anchors.fill: parent
        splash: splash
    }

    Connections {
        target: Navigator
        function onPushRequested(page, properties) { navigation.push(page, properties) }
        function onReplaceAllRequested(page, properties) { navigation.replaceAll(page, properties) }
        function onPopRequested() { navigation.pop() }
    }
}
