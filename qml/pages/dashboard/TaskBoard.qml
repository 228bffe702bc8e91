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
        interactive: !board.oneRow && dragEnabled && !penPresent
        contentWidth: row.width
        contentHeight: height

        Row {
            id: row
            width: board.oneRow ? strip.width : 400 * 3
            height: strip.height
            Repeater {
                model: board.columns
                // A delegate that reads its file's ids (Qt 6.4's qmllint takes that for unqualified access).
                // qmllint disable unqualified
                Item {
                    required property var modelData
                    required property int index
                    readonly property real inset: board.oneRow && index !== 1 ? 10 : 0
                    width: board.oneRow ? row.width / 3 : 400
                    height: row.height
                    TaskColumn {
                        objectName: "taskColumn_" + modelData.status
                        x: parent.inset
                        width: parent.width - 2 * parent.inset
                        height: parent.height
                        title: modelData.title
                        status: modelData.status
                        emptyText: modelData.empty
                        filterText: board.filterText
                        controller: board.controller
                        model: board.controller ? board.controller[modelData.list] : null
                        busy: board.controller ? board.controller.isTaskUpdating : false
                        panelHeight: Math.min(Sizes.screenHeight * 0.73,
                                              Math.max(0, height - Sizes.screenHeight * 0.05))
                    }
                }
            }
        }
    }
}
