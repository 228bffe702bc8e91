import QtQuick
import Orbel.Core

// Shows the program's snack bars, floating at the bottom of the window: slides in over one
// second, stays three, slides out over one. A new snack bar replaces the one showing.
Item {
    id: host
    objectName: "snackBarHost"

    property int displayMs: 3000
    property int transitionMs: 1000
    readonly property real margin: 10
    readonly property real padding: 16

    property int kind: SnackBars.Success
    property string title: ""
    property string message: ""
    readonly property bool showing: run.running
    readonly property color background: kind === SnackBars.Error ? Theme.errorBackground
                                        : kind === SnackBars.Validation ? "#FF9800" : "#CBCBCB"
    readonly property color textColor: kind === SnackBars.Error ? "#61000000" : "white"
    // 0 hidden below the window, 1 fully shown.
    property real progress: 0
    // Built on the first snack bar, so start-up does not pay for it.
    readonly property Item bar: barLoader.item as Item

    function show(newKind, newTitle, newMessage) {
        run.stop()
        kind = newKind
        title = newTitle
        message = newMessage
        if (!barLoader.item)
            barLoader.setSource(Qt.resolvedUrl("SnackBar.qml"), { "host": host })
        progress = 0
        run.start()
        AccessibleAlerts.announce(bar)
    }

    Connections {
        target: SnackBars
        function onShown(kind, title, message) { host.show(kind, title, message) }
    }

    SequentialAnimation {
        id: run
        NumberAnimation {
            target: host; property: "progress"; from: 0; to: 1
            duration: host.transitionMs; easing.type: Easing.OutCirc
        }
        PauseAnimation { duration: host.displayMs }
        NumberAnimation {
            target: host; property: "progress"; from: 1; to: 0
            duration: host.transitionMs; easing.type: Easing.OutCirc
        }
    }

    Loader {
        id: barLoader
        // No size of its own: a sized Loader would stretch the bar over the whole host.
    }
}
