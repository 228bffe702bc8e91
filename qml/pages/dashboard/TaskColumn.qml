import QtQuick
import Orbel
import Orbel.Core

// One status column of the task board: its header, then a panel that shows the busy text while
// a task is being added or updated, else the column's cards, else the column's empty text.
Item {
    id: column

    property string title: ""
    property string status: "todo"
    property string emptyText: ""
    // The column's list of the controller; the cards show it as the filter narrows it.
    property var model: null
    property string filterText: ""
    property var controller: null
    // The board whose cards are dragged across its columns (TaskBoard).
    property var taskBoard: null
    property bool busy: false
    // The panel's height: 73% of the window, or less when the page has no more room.
    property real panelHeight: Sizes.screenHeight * 0.73

    readonly property int count: shown.count
    readonly property bool filtering: shown.filtering

    BoardFilterModel {
        id: shown
        source: column.model
        filterText: column.filterText
    }
    readonly property alias list: list
    // A card of another column is held over this one: dropped, it moves here.
    readonly property bool takesDrop: drop.containsDrag && taskBoard !== null && taskBoard.dragFrom !== status

    implicitHeight: header.height + gap.height + panel.height

    // Puts the focus on the last card: where a task moved here by keys lands.
    function focusLast() {
        if (list.count === 0)
            return
        list.positionViewAtEnd()
        list.forceLayout()
        const last = list.itemAtIndex(list.count - 1) as TaskCard
        if (last)
            last.focusCard()
    }

    DropArea {
        id: drop
        objectName: "taskDrop_" + column.status
        anchors.fill: parent
        keys: ["orbel/task"]
        onDropped: function(event) {
            if (!column.takesDrop)
                return
            column.taskBoard.dropTarget = column.status
            event.accept(Qt.MoveAction)
        }
    }

    StatusContainer {
        id: header
        objectName: "statusContainer_" + column.status
        width: parent.width
        title: column.title
        count: column.count
    }
    Item {
        id: gap
        anchors.top: header.bottom
        height: Sizes.screenHeight * 0.02
        width: 1
    }
    Rectangle {
        id: panel
        objectName: "taskPanel_" + column.status
        anchors.top: gap.bottom
        width: parent.width
        height: column.panelHeight
        radius: 10
        // Tinted in the accent colour while it would take a dragged card.
        color: column.takesDrop ? Qt.tint("#F0F2F5", Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.15))
                                : "#F0F2F5"
        // Only the top corners are rounded.
        Rectangle {
            width: parent.width
            height: parent.radius
            anchors.bottom: parent.bottom
            color: parent.color
        }

        Column {
            objectName: "taskBusy_" + column.status
            visible: column.busy
            anchors.centerIn: parent
            spacing: 8
            Item {
                width: 50
                height: 50
                anchors.horizontalCenter: parent.horizontalCenter
                LoadingIndicator {}
            }
            Txt {
                width: implicitWidth
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Please wait\n Task is being updated"
                size: 14
                horizontalAlignment: Text.AlignHCenter
            }
        }

        OrbelListView {
            id: list
            objectName: "taskList_" + column.status
            anchors.fill: parent
            visible: !column.busy && column.count > 0
            clip: true
            reuseItems: true
            cacheBuffer: 400
            model: shown
            Accessible.role: Accessible.List
            Accessible.name: column.title
            // A delegate that reads its file's ids (Qt 6.4's qmllint takes that for unqualified access).
            // qmllint disable unqualified
            // The pointer held on a card drags the card (TaskCard).
            dragEnabled: !(column.taskBoard && column.taskBoard.cardHeld)
            // The card takes the task's keys from the list's roles of the same names.
            delegate: TaskCard {
                required property int index
                width: ListView.view ? ListView.view.width : 0
                controller: column.controller
                board: column.taskBoard
                columnStatus: column.status
                onToggled: {
                    const view = ListView.view
                    const row = index
                    Qt.callLater(function() { if (view) view.positionViewAtIndex(row, ListView.Contain) })
                }
                // A pooled card is only culled, which leaves it in the accessible tree as a
                // second copy of a task; hidden, it is gone until the list takes it up again.
                ListView.onPooled: {
                    visible = false
                    if (dragged)
                        board.cancelDrag()
                }
                ListView.onReused: {
                    expanded = false
                    visible = true
                }
            }
        }

        // Where a dragged card would go: the tinted panel, outlined in the accent colour.
        Rectangle {
            objectName: "taskDropIndicator_" + column.status
            visible: column.takesDrop
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: 2
            border.color: Theme.accent
            Accessible.ignored: true
        }

        Txt {
            objectName: "taskEmpty_" + column.status
            visible: !column.busy && column.count === 0
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 16)
            text: column.filtering && column.model && column.model.count > 0 ? "No matching task" : column.emptyText
            size: 14
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
