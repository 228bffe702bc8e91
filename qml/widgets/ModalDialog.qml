import QtQuick
import Orbel.Core

// A modal dialog drawn over the page it is opened on, in the page's logical units. Being part of
// that page, a page pushed while it is open covers it, and it is there again when that page is
// left. Escape, and a press outside the box when `dismissible`, close it without a result and
// then report `dismissed()`, so that a form can forget what was typed as its Cancel does. While
// it is open and shown, Tab and Backtab go round its own controls, never to the page beneath.
// Open it through Dialogs.open(), which hands back the result as a promise.
FocusScope {
    id: dialog
    objectName: "modalDialog"

    // Read out when the dialog opens.
    property string title: ""
    property bool dismissible: true
    property real boxWidth: Sizes.screenWidth * 0.3
    property real boxHeight: Sizes.screenHeight * 0.5
    property real padding: 20
    default property alias content: body.data
    readonly property Item box: box
    property bool isOpen: false

    signal finished(var result)
    // Closed by Escape or by a press outside, after `finished(undefined)`.
    signal dismissed()
    // Once open with focus in the box: a dialog may hand focus to its first field here.
    signal opened()

    // Where focus was when the dialog opened: it goes back there when the dialog closes, so that
    // the keys (Escape in a form under a picker, say) reach what is on screen again.
    property Item returnFocus: null

    function open() {
        returnFocus = Window.activeFocusItem
        isOpen = true
        box.forceActiveFocus()
        AccessibleAlerts.announceDialog(box)
        opened()
    }
    function finish(result) {
        if (!isOpen)
            return
        isOpen = false
        if (returnFocus && returnFocus.visible)
            returnFocus.forceActiveFocus()
        finished(result)
    }
    function dismiss() {
        if (!isOpen)
            return
        finish(undefined)
        dismissed()
    }

    anchors.fill: parent
    z: 1000
    visible: isOpen

    Keys.onEscapePressed: dialog.dismiss()

    DialogFocusTrap {
        scope: box
        active: dialog.isOpen
    }

    // Takes every press and hover meant for the page beneath.
    MouseArea {
        objectName: "dialogBarrier"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onClicked: if (dialog.dismissible) dialog.dismiss()
        Rectangle { anchors.fill: parent; color: "#8A000000" }
    }

    BoxShadow {
        anchors.fill: box
        cornerRadius: Theme.radius
        blur: 12
        verticalOffset: 4
        color: "#40000000"
    }

    FocusScope {
        id: box
        objectName: "dialogBox"
        anchors.centerIn: parent
        width: dialog.boxWidth
        height: dialog.boxHeight
        focus: true

        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title

        Rectangle {
            anchors.fill: parent
            color: "white"
            radius: Theme.radius
        }
        // Presses inside the box do not reach the barrier.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

        Item {
            id: body
            anchors.fill: parent
            anchors.margins: dialog.padding
        }
    }
}
