import QtQuick
import Orbel.Core

// The ring around the focused control, drawn over everything in its parent (the window's
// content item, the ring on top): see FocusRingTracker for when it shows.
Item {
    id: ring
    objectName: "focusRing"

    readonly property alias tracker: tracker
    // How far the ring stands off the control, and its lines.
    readonly property real gap: 2
    readonly property real outer: 2
    readonly property real inner: 1

    anchors.fill: parent
    Accessible.ignored: true

    FocusRingTracker {
        id: tracker
        layer: ring
    }

    Rectangle {
        objectName: "focusRingFrame"
        visible: tracker.shown
        x: tracker.rect.x - ring.gap - ring.outer
        y: tracker.rect.y - ring.gap - ring.outer
        width: tracker.rect.width + 2 * (ring.gap + ring.outer)
        height: tracker.rect.height + 2 * (ring.gap + ring.outer)
        radius: Theme.smallRadius + ring.gap + ring.outer
        color: "transparent"
        border.width: ring.outer
        border.color: Theme.focusRing

        Rectangle {
            anchors.fill: parent
            anchors.margins: ring.outer
            radius: parent.radius - ring.outer
            color: "transparent"
            border.width: ring.inner
            border.color: Theme.focusRingInner
        }
    }
}
