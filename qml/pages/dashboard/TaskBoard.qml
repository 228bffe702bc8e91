import QtQuick
import Orbel
import Orbel.Core

// The three status columns over the project controller's task lists. From a page width of 1200
// they share the width in one row; below it they stand in a sideways strip, 400 wide each.
Item {
    id: board
    objectName: "taskBoard"

    property var controller: null
    // The width given to the dashboard page, which picks the layout.
    property real pageWidth: Sizes.screenWidth
    // What the filter field holds; every column shows only the tasks it matches.
    property string filterText: ""

    readonly property bool oneRow: DashboardRules.boardColumnsInOneRow(pageWidth)
    readonly property bool allEmpty: !controller || (controller.todoTasks.count === 0
                                     && controller.inProgressTasks.count === 0
                                     && controller.completedTasks.count === 0)
    readonly property var columns: [
        { title: "TODO", status: "todo", empty: "No task in Todo list", list: "todoTasks" },
        { title: "INPROGRESS", status: "inProgress", empty: "No task in progress", list: "inProgressTasks" },
        { title: "COMPLETED", status: "completed", empty: "No task in completed list", list: "completedTasks" }
    ]

    // A card being dragged and its column; the ghost follows the pointer and the column under it
    // takes the drop.
    property TaskCard dragCard: null
    property string dragFrom: ""
    // Set by the column that takes the drop, while the drop is handed out.
    property string dropTarget: ""
    // A mouse button is held on a card: the lists and the strip leave the pointer to the card.
    property bool cardHeld: false
    readonly property bool dragging: dragCard !== null

    function columnItem(status) {
        for (let i = 0; i < columns.length; ++i)
            if (columns[i].status === status)
                return repeater.itemAt(i) ? repeater.itemAt(i).column : null
        return null
    }
    function placeGhost(scenePoint) {
        const at = board.mapFromItem(null, scenePoint.x, scenePoint.y)
        ghost.x = at.x - ghost.Drag.hotSpot.x
        ghost.y = at.y - ghost.Drag.hotSpot.y
        pointerX = at.x
    }
    property real pointerX: 0
    function startDrag(card, scenePress, scenePoint) {
        if (!controller || controller.isTaskUpdating)
            return
        dragFrom = card.columnStatus
        dropTarget = ""
        dragCard = card
        // Held where the card was pressed, as far as the smaller ghost reaches.
        ghost.width = Math.min(card.width - 32, 360)
        const press = card.mapFromItem(null, scenePress.x, scenePress.y)
        ghost.Drag.hotSpot.x = Math.max(0, Math.min(ghost.width, press.x - 16))
        ghost.Drag.hotSpot.y = Math.max(0, Math.min(ghost.height, press.y - 16))
        placeGhost(scenePoint)
        ghost.Drag.active = true
    }
    function moveDrag(scenePoint) {
        if (dragging)
            placeGhost(scenePoint)
    }
    // Lets go: the column under the pointer takes the task through the menu's own operation;
    // over its own column or outside the columns nothing moves.
    function endDrag() {
        if (!dragging)
            return
        const card = dragCard
        const target = ghost.Drag.drop() === Qt.MoveAction ? dropTarget : ""
        cancelDrag()
        // After the release has been handled: the move takes the card out of its list.
        if (target === "")
            return
        const move = card.moveTo(target)
        Qt.callLater(function() { move() })
    }
    function cancelDrag() {
        if (ghost.Drag.active)
            ghost.Drag.cancel()
        dragCard = null
        dragFrom = ""
        dropTarget = ""
    }
    // Ctrl+Left and Ctrl+Right on a card: to the column beside, keeping the focus on the task.
    function moveBeside(card, step) {
        const target = BoardMoves.columnBeside(card.columnStatus, step)
        if (target === "" || !card.moveTo(target)())
            return false
        const landing = columnItem(target)
        Qt.callLater(function() { if (landing) landing.focusLast() })
        return true
    }

    Txt {
        objectName: "boardEmptyText"
        visible: board.allEmpty
        anchors.centerIn: parent
        text: "Added tasks will be listed here"
        size: 14
    }

    OrbelFlickable {
        id: strip
        objectName: "boardStrip"
        anchors.fill: parent
        visible: !board.allEmpty
        clip: !board.oneRow
        flickableDirection: Flickable.HorizontalFlick
        interactive: !board.oneRow && dragEnabled && !penPresent && !board.cardHeld
        contentWidth: row.width
        contentHeight: height

        Row {
            id: row
            width: board.oneRow ? strip.width : 400 * 3
            height: strip.height
            Repeater {
                id: repeater
                model: board.columns
                // A delegate that reads its file's ids (Qt 6.4's qmllint takes that for unqualified access).
                // qmllint disable unqualified
                Item {
                    required property var modelData
                    required property int index
                    readonly property real inset: board.oneRow && index !== 1 ? 10 : 0
                    readonly property alias column: taskColumn
                    width: board.oneRow ? row.width / 3 : 400
                    height: row.height
                    TaskColumn {
                        id: taskColumn
                        objectName: "taskColumn_" + modelData.status
                        x: parent.inset
                        width: parent.width - 2 * parent.inset
                        height: parent.height
                        title: modelData.title
                        status: modelData.status
                        emptyText: modelData.empty
                        filterText: board.filterText
                        controller: board.controller
                        taskBoard: board
                        model: board.controller ? board.controller[modelData.list] : null
                        busy: board.controller ? board.controller.isTaskUpdating : false
                        panelHeight: Math.min(Sizes.screenHeight * 0.73,
                                              Math.max(0, height - Sizes.screenHeight * 0.05))
                    }
                }
            }
        }
    }

    // Below 1200 the columns stand in a strip wider than the board: a ghost held near either
    // end scrolls it that way.
    Timer {
        interval: 16
        repeat: true
        running: board.dragging && !board.oneRow
        onTriggered: {
            const edge = 48
            const step = board.pointerX < edge ? -12 : board.pointerX > board.width - edge ? 12 : 0
            if (step !== 0)
                strip.contentX = Math.max(0, Math.min(strip.contentWidth - strip.width, strip.contentX + step))
        }
    }

    // What the pointer carries: the card's strip and title on a white card.
    Rectangle {
        id: ghost
        objectName: "taskDragGhost"
        visible: board.dragging
        z: 100
        height: ghostContent.height + 24
        radius: 8
        color: "white"
        border.width: 1
        border.color: Theme.accent
        opacity: 0.92
        Drag.keys: ["orbel/task"]
        Drag.proposedAction: Qt.MoveAction
        Drag.supportedActions: Qt.MoveAction
        Accessible.ignored: true

        Rectangle {
            width: parent.width
            height: Sizes.screenHeight * 0.008
            radius: 8
            color: board.dragCard ? board.dragCard.stripColor : Theme.accent
        }
        Column {
            id: ghostContent
            x: 16
            y: 16
            width: parent.width - 32
            Txt {
                width: parent.width
                text: board.dragCard ? board.dragCard.taskTitle : ""
                size: 24
                font: "Comfortaa"
                fontWeight: 500
                maxLines: 2
                Accessible.ignored: true
            }
        }
    }
}
