import QtQuick
import Orbel.Core

// One page of blocks: the drawing of its cells and lines, and the texts of its headers.
Item {
    id: page

    property GanttChartState chart: null
    property int pageIndex: 0
    property real dayHeaderHeight: 0
    property real rowHeight: 0
    property real viewTop: 0
    property real viewHeight: -1

    readonly property alias drawing: drawing

    GanttPageItem {
        id: drawing
        objectName: "ganttPageDrawing"
        anchors.fill: parent
        state: page.chart
        page: page.pageIndex
        dayHeaderHeight: page.dayHeaderHeight
        rowHeight: page.rowHeight
        viewTop: page.viewTop
        viewHeight: page.viewHeight
    }

    Repeater {
        objectName: "ganttBlockHeaders"
        model: {
            if (!page.chart || !page.visible)
                return []
            // Read so the headers follow a zoom or first-day change.
            page.chart.zoom
            page.chart.firstDay
            return page.chart.headerTexts(page.pageIndex, page.width)
        }
        // Qt 6.4's qmllint reports a delegate's use of its file's ids as unqualified access.
        // qmllint disable unqualified
        delegate: Item {
            id: block
            required property var modelData
            x: modelData.x
            width: modelData.headerWidth
            height: 30 + page.dayHeaderHeight
            clip: true

            GanttChartDefaultWeekHeader {
                objectName: "ganttMonthHeader"
                width: block.width
                month: block.modelData.month
            }
            Repeater {
                model: block.modelData.days
                delegate: GanttChartDefaultDayHeader {
                    required property var modelData
                    objectName: "ganttDayNumber"
                    x: modelData.x
                    y: 30
                    width: modelData.width
                    height: page.dayHeaderHeight
                    day: modelData.text
                    numberSize: modelData.size
                }
            }
        }
        // qmllint enable unqualified
    }
}
