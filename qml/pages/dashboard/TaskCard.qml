import QtQuick
import Orbel
import Orbel.Core

// One task on the board: a white card with a strip in its column's colour. A tap toggles between
// the collapsed and the expanded layout; only the expanded card has the actions menu.
Item {
    id: card
    objectName: "taskCard"

    property var controller: null
    // The column's own status, which picks the strip colour; the task's stored one is `status`.
    property string columnStatus: "todo"
    // The task's nine stored keys, as the list's roles give them.
    required property string taskTitle
    required property string phase
    required property string taskDescription
    required property string pilot
    required property string copilot
    required property string startDate
    required property string endDate
    required property string status
    required property int priorityLevel
    property bool expanded: false
    // The board the card can be dragged across (TaskBoard); none, and it stays put.
    property var board: null
    readonly property bool dragged: board !== null && board.dragCard === card

    readonly property color stripColor: columnStatus === "todo" ? "#9E9E9E"
                                      : columnStatus === "inProgress" ? "#FDD835" : "#69F0AE"
    signal toggled()

    // The move of the task to `column` through the actions menu's own operation, with the task's
    // values as they stand now, to be started by a call (a drop starts it once the release has
    // been handled, when the card may show another task); the call says whether there was one.
    function moveTo(column) {
        const values = [controller, column, copilot, endDate, phase, pilot, priorityLevel, startDate, status,
                        taskDescription, taskTitle]
        return function() { return BoardMoves.moveToColumn(...values) }
    }

    implicitHeight: box.height + 32
    height: implicitHeight
    // Left behind, faded, while its ghost is carried to another column.
    opacity: dragged ? 0.4 : 1

    function focusCard() { toggle.forceActiveFocus() }
    Component.onDestruction: if (card.dragged) card.board.cancelDrag()

    Rectangle {
        id: box
        x: 16
        y: 16
        width: card.width - 32
        height: content.height + strip.height + 32
        radius: 8
        color: "white"

        Rectangle {
            id: strip
            width: parent.width
            height: Sizes.screenHeight * 0.008
            radius: 8
            color: card.stripColor
            Rectangle {
                width: parent.width
                height: parent.height / 2
                y: parent.height / 2
                color: parent.color
            }
        }

        Column {
            id: content
            x: 16
            y: strip.height + 16
            width: parent.width - 32
            spacing: 0

            Item {
                width: parent.width
                height: Math.max(title.height, menu.visible ? menu.height : 0)
                Txt {
                    id: title
                    objectName: "taskCardTitle"
                    width: parent.width - (menu.visible ? menu.width + 8 : 0)
                    text: card.taskTitle
                    size: 24
                    font: "Comfortaa"
                    fontWeight: 500
                    maxLines: card.expanded ? 100000 : 2
                    horizontalAlignment: card.expanded ? Text.AlignHCenter : Text.AlignLeft
                }
                // Holds the menu button's place; the button itself lies above the card's press area.
                Item {
                    id: menu
                    visible: card.expanded
                    anchors.right: parent.right
                    width: menuButton.width
                    height: menuButton.height
                }
            }

            Row {
                width: parent.width
                topPadding: 8
                bottomPadding: 8
                spacing: 8
                Txt {
                    objectName: "taskCardDescription"
                    width: parent.width * 2 / 3 - parent.spacing
                    text: card.taskDescription
                    size: 18
                    fontWeight: 500
                    maxLines: card.expanded ? 100000 : 5
                }
                // The start date and co-pilot show only on an open card, and are built only then.
                Column {
                    width: parent.width / 3
                    spacing: 5
                    Loader {
                        visible: card.expanded
                        active: card.expanded
                        width: parent.width
                        // From here on components read this file's ids (Qt 6.4's qmllint takes that for unqualified access).
                        // qmllint disable unqualified
                        sourceComponent: Txt {
                            objectName: "taskCardStartDate"
                            width: parent.width
                            text: card.startDate
                            size: 20
                            fontWeight: 700
                            maxLines: 1
                        }
                    }
                    Txt {
                        objectName: "taskCardEndDate"
                        readonly property bool past: DashboardRules.pastEndDate(card.endDate, card.status)
                        width: parent.width
                        text: card.endDate
                        size: 20
                        fontWeight: 700
                        maxLines: 1
                        // A passed end date (not on a completed task) in the alert colour.
                        fontColor: past ? Theme.alert : Theme.text
                        Accessible.description: past ? "End date passed" : ""
                    }
                    Txt {
                        objectName: "taskCardPilot"
                        width: parent.width
                        text: DashboardRules.memberShownOnCard(card.pilot)
                        size: 20
                        font: "Comfortaa"
                        fontWeight: card.expanded ? 700 : 600
                        maxLines: 2
                    }
                    Loader {
                        visible: card.expanded
                        active: card.expanded
                        width: parent.width
                        sourceComponent: Txt {
                            objectName: "taskCardCopilot"
                            width: parent.width
                            text: DashboardRules.memberShownOnCard(card.copilot)
                            size: 20
                            font: "Comfortaa"
                            maxLines: 2
                        }
                    }
                    // On the collapsed card too, so the board shows what comes first.
                    Txt {
                        objectName: "taskCardPriority"
                        width: parent.width
                        text: DashboardRules.priorityLabel(card.priorityLevel)
                        size: 20
                        font: "Comfortaa"
                        fontWeight: 700
                        maxLines: 2
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: 2
                color: Theme.accent
            }
            Txt {
                objectName: "taskCardPhase"
                width: parent.width
                height: contentHeight + 8
                verticalAlignment: Text.AlignBottom
                text: card.phase
                size: 24
                font: "Comfortaa"
                fontWeight: 500
                maxLines: 2
                horizontalAlignment: Text.AlignHCenter
            }
        }

        PressableButton {
            id: toggle
            objectName: "taskCardToggle"
            anchors.fill: parent
            label: card.taskTitle
            Accessible.description: card.expanded ? "Collapse task" : "Expand task"
            background: null
            onClicked: {
                card.expanded = !card.expanded
                card.toggled()
            }
            // Ctrl+Left and Ctrl+Right take the task to the column beside, as a drag would;
            // Escape lets go of a drag under way.
            Keys.onPressed: function(event) {
                if (!card.board)
                    return
                if ((event.modifiers & Qt.ControlModifier)
                        && (event.key === Qt.Key_Left || event.key === Qt.Key_Right)) {
                    card.board.moveBeside(card, event.key === Qt.Key_Right ? 1 : -1)
                    event.accepted = true
                } else if (event.key === Qt.Key_Escape && card.dragged) {
                    card.board.cancelDrag()
                    event.accepted = true
                }
            }

            // A mouse held on the card drags the card, not the list under it.
            PointHandler {
                acceptedDevices: PointerDevice.Mouse
                acceptedButtons: Qt.LeftButton
                onActiveChanged: if (card.board) card.board.cardHeld = active
            }
            // Past the drag distance the press becomes a drag (and no longer a tap): the
            // board carries a ghost of the card and drops it on the column under the pointer.
            DragHandler {
                target: null
                enabled: card.board !== null
                acceptedButtons: Qt.LeftButton
                grabPermissions: PointerHandler.CanTakeOverFromItems | PointerHandler.CanTakeOverFromHandlersOfDifferentType
                onActiveChanged: {
                    if (active)
                        card.board.startDrag(card, centroid.scenePressPosition, centroid.scenePosition)
                    else if (card.dragged)
                        card.board.endDrag()
                }
                onCentroidChanged: if (active && card.dragged) card.board.moveDrag(centroid.scenePosition)
            }
        }

        // Built only while the card is open: a collapsed card has no menu, and a board builds
        // many collapsed cards at once.
        Loader {
            id: menuButton
            active: card.expanded
            visible: card.expanded
            x: content.x + content.width - width
            y: content.y
            sourceComponent: TaskActionsMenu {
                controller: card.controller
                taskTitle: card.taskTitle
                phase: card.phase
                taskDescription: card.taskDescription
                pilot: card.pilot
                copilot: card.copilot
                startDate: card.startDate
                endDate: card.endDate
                status: card.status
                priorityLevel: card.priorityLevel
            }
        }
    }

    // The box's drop shadow (radius 10, colour #33000000), from the picture every card shares.
    BoxShadow {
        x: box.x
        y: box.y
        width: box.width
        height: box.height
        z: -1
        cornerRadius: box.radius
        blur: 10
        color: "#33000000"
    }
}
