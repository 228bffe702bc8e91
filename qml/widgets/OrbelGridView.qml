import QtQuick
import Orbel.Core

// The grid form of OrbelFlickable: same bouncing ends, same devices.
GridView {
    id: root

    property bool dragEnabled: true
    // True while a pen is pressed on the area.
    readonly property bool penPresent: penGuard.blocking

    boundsBehavior: Flickable.DragAndOvershootBounds
    boundsMovement: Flickable.FollowBoundsBehavior
    interactive: dragEnabled && !penPresent

    ScrollDragGuard {
        id: penGuard
        target: root
    }
}
