import QtQuick
import Orbel.Core

// Shows the program's snack bars, floating at the bottom of the window: slides in over one
// second, stays three, slides out over one. A new snack bar replaces the one showing. A bar that
// offers an action (such as "Undo") stays as long as its request says, shows the action as a
// button, and Ctrl+Z presses it while it shows; once pressed, the bar slides away.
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
    // The offered action's label, and the id SnackBars knows it by (0 when none can run).
    property string actionLabel: ""
    property int actionId: 0
    // How long the bar showing now stays between its entry and its exit.
    property int shownMs: displayMs
    readonly property bool showing: run.running || leave.running
    readonly property color background: kind === SnackBars.Error ? Theme.errorBackground
                                        : kind === SnackBars.Validation ? "#FF9800" : "#CBCBCB"
    readonly property color textColor: kind === SnackBars.Error ? "#61000000" : "white"
    // 0 hidden below the window, 1 fully shown.
    property real progress: 0
    // Built on the first snack bar, so start-up does not pay for it.
    readonly property Item bar: barLoader.item as Item

    function show(newKind, newTitle, newMessage) {
        present(newKind, newTitle, newMessage, "", 0, displayMs)
    }

    function present(newKind, newTitle, newMessage, newActionLabel, newActionId, newShownMs) {
        run.stop()
        leave.stop()
        kind = newKind
        title = newTitle
        message = newMessage
        actionLabel = newActionLabel
        actionId = newActionId
        shownMs = newShownMs
        if (!barLoader.item)
            barLoader.setSource(Qt.resolvedUrl("SnackBar.qml"), { "host": host })
        progress = 0
        run.start()
        AccessibleAlerts.announce(bar)
    }

    // The offered action, pressed: it runs once, and the bar slides away.
    function runAction() {
        if (actionId === 0)
            return
        const id = actionId
        actionId = 0
        SnackBars.triggerAction(id)
        run.stop()
        leave.from = progress
        leave.start()
    }

    Connections {
        target: SnackBars
        function onShown(kind, title, message) { host.show(kind, title, message) }
        function onShownWithAction(kind, title, actionLabel, actionId, displayMs) {
            host.present(kind, title, "", actionLabel, actionId, displayMs)
        }
    }

    Shortcut {
        objectName: "snackBarActionShortcut"
        sequence: "Ctrl+Z"
        // Also over a drawer or a dialog, where the deletion may have been made.
        context: Qt.ApplicationShortcut
        enabled: host.showing && host.actionId !== 0
        onActivated: host.runAction()
    }

    SequentialAnimation {
        id: run
        NumberAnimation {
            target: host; property: "progress"; from: 0; to: 1
            duration: host.transitionMs; easing.type: Easing.OutCirc
        }
        PauseAnimation { duration: host.shownMs }
        NumberAnimation {
            target: host; property: "progress"; from: 1; to: 0
            duration: host.transitionMs; easing.type: Easing.OutCirc
        }
        // Gone: its action can no longer run.
        onFinished: host.dropAction()
    }
    NumberAnimation {
        id: leave
        target: host; property: "progress"; to: 0
        duration: host.transitionMs; easing.type: Easing.OutCirc
    }

    function dropAction() {
        if (actionId === 0)
            return
        SnackBars.dropAction(actionId)
        actionId = 0
    }

    Loader {
        id: barLoader
        // No size of its own: a sized Loader would stretch the bar over the whole host.
    }
}
