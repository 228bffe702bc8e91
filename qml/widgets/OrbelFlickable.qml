import QtQuick
import Orbel.Core

// Every scroll area of the program: overshoots its ends and springs back, drags with touch and
// mouse (and scrolls with the wheel), but not with a pen: while a pen is pressed on the area
// dragging is off, and the press still reaches the content.
Flickable {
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
