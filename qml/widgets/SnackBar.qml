import QtQuick
import Orbel.Core

// One snack bar as SnackBarHost shows it: a rounded box floating at the bottom of the host,
// the title over the message, both at their fixed sizes, and the offered action's button at the
// end side when there is one.
Rectangle {
    id: bar
    objectName: "snackBar"

    property SnackBarHost host: null
    // 0 hidden below the window, 1 fully shown.
    readonly property real progress: host ? host.progress : 0
    readonly property real margin: host ? host.margin : 10
    readonly property real padding: host ? host.padding : 16
    readonly property real restingY: (host ? host.height : 0) - height - margin

    visible: host !== null && host.showing
    x: margin
    width: (host ? host.width : 0) - 2 * margin
    height: lines.implicitHeight + 2 * padding
    y: restingY + (1 - progress) * (height + margin)
    opacity: progress
    radius: Theme.radius
    color: host ? host.background : "transparent"

    Accessible.role: Accessible.AlertMessage
    Accessible.name: !host ? "" : host.message === "" ? host.title : host.title + ". " + host.message

    Column {
        id: lines
        x: bar.padding
        y: bar.padding
        width: bar.width - 2 * bar.padding - (action.visible ? action.width + bar.padding : 0)
        // Sizes 16 and 14 whatever the length: a long text wraps, it does not shrink.
        Txt {
            objectName: "snackBarTitle"
            width: parent.width
            text: bar.host ? bar.host.title : ""
            size: 16
            minFontSize: 16
            fontWeight: 800
            fontColor: bar.host ? bar.host.textColor : Theme.text
            Accessible.ignored: true
        }
        Txt {
            objectName: "snackBarMessage"
            width: parent.width
            text: bar.host ? bar.host.message : ""
            size: 14
            minFontSize: 14
            fontWeight: 300
            fontColor: bar.host ? bar.host.textColor : Theme.text
            Accessible.ignored: true
        }
    }

    PressableButton {
        id: action
        objectName: "snackBarAction"
        visible: bar.host !== null && bar.host.actionLabel !== ""
        enabled: bar.host !== null && bar.host.actionId !== 0
        label: bar.host ? bar.host.actionLabel : ""
        anchors.right: parent.right
        anchors.rightMargin: bar.padding
        anchors.verticalCenter: parent.verticalCenter
        padding: 8
        onClicked: bar.host.runAction()

        background: Rectangle {
            radius: Theme.smallRadius
            color: action.down ? "#33000000" : action.hovered ? "#1A000000" : "transparent"
            border.width: action.visualFocus ? 2 : 0
            border.color: bar.host ? bar.host.textColor : Theme.white
        }
        contentItem: Txt {
            objectName: "snackBarActionLabel"
            text: action.label
            size: 16
            minFontSize: 16
            maxLines: 1
            fontWeight: 800
            fontColor: bar.host ? bar.host.textColor : Theme.white
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }
}
