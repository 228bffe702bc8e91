import QtQuick

// A tooltip about `target`, in the window's own pixels above every page and dialog: `delay` ms
// after it is `wanted` it fades in over 500 ms, and once no longer wanted it fades out over
// 500 ms. A dark grey box (#616161 at 0.9, radius 2) holds `content` 16 in from its sides and 8
// from its top and bottom, at least 32 high. It stands centred 24 above the target, or 24 below
// when there is no room above, and keeps 12 from the window's edges.
Item {
    id: tip

    property Item target: null
    property bool wanted: false
    property int delay: 0
    property string text: ""
    // Made while the tip shows.
    property Component content: null
    // Shown and faded in.
    property bool opened: false

    parent: target ? target.Window.contentItem : null
    // Beneath the stock controls' popup layer (z 1000001) and the focus ring.
    z: 1000000
    visible: false
    opacity: 0
    width: body.width + 32
    height: Math.max(32, body.height + 16)

    Accessible.role: Accessible.ToolTip
    Accessible.name: text
    Accessible.ignored: !visible

    onWantedChanged: {
        if (wanted) {
            if (delay > 0)
                waiting.restart()
            else
                open()
        } else {
            waiting.stop()
            close()
        }
    }
    Component.onDestruction: waiting.stop()

    function open() {
        if (!parent)
            return
        fadeOut.stop()
        visible = true
        place()
        fadeIn.restart()
    }
    function close() {
        if (!visible || fadeOut.running)
            return
        fadeIn.stop()
        opened = false
        fadeOut.restart()
    }
    function place() {
        const layer = parent
        const margin = 12
        const left = (target.width - width) / 2
        let at = target.mapToItem(layer, left, -height - 24)
        if (at.y < margin || at.y + height > layer.height - margin) {
            const below = target.mapToItem(layer, left, target.height + 24)
            if (below.y >= margin && below.y + height <= layer.height - margin)
                at = below
        }
        x = Math.max(margin, Math.min(at.x, layer.width - margin - width))
        y = Math.max(margin, Math.min(at.y, layer.height - margin - height))
    }

    Timer {
        id: waiting
        interval: tip.delay
        onTriggered: tip.open()
    }
    NumberAnimation {
        id: fadeIn
        target: tip
        property: "opacity"
        from: 0
        to: 1
        duration: 500
        easing.type: Easing.OutQuad
        onFinished: tip.opened = true
    }
    NumberAnimation {
        id: fadeOut
        target: tip
        property: "opacity"
        from: 1
        to: 0
        duration: 500
        easing.type: Easing.InQuad
        onFinished: tip.visible = false
    }

    Rectangle {
        anchors.fill: parent
        color: "#616161"
        opacity: 0.9
        radius: 2
    }
    Loader {
        id: body
        x: 16
        y: 8
        active: tip.visible
        sourceComponent: tip.content
    }
}
