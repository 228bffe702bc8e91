import QtQuick
import QtQuick.Controls
import Orbel
import Orbel.Core

// Dated events as bars over a calendar of 31-day blocks, one row per event, with the labels at
// the left, pages turned with the two arrows and a zoom slider for the blocks a page shows.
// Only the rows that meet the viewport (viewTop, viewHeight, in this item's coordinates) are
// drawn; a negative viewHeight draws them all.
Item {
    id: view
    objectName: "ganttChartView"

    property var events
    property var firstDay
    property real dayHeaderHeight: 40
    property real rowHeight: 56
    property real labelColumnWidth: 128
    property int longestSpanDays: 365
    property real viewTop: 0
    property real viewHeight: -1

    readonly property alias chart: chart
    readonly property int page: chart.page
    readonly property int zoom: chart.zoom
    readonly property bool turning: turn.running
    readonly property real chartHeight: 30 + dayHeaderHeight + rowHeight * chart.eventCount
    // The page that is showing (the other one slides in during a turn).
    readonly property GanttChartPage shownPage: front === 0 ? pageA : pageB

    function nextPage() { startTurn(1) }
    function previousPage() { startTurn(-1) }
    // To the next zoom stop in or out, the slider following.
    function stepZoom(zoomIn) {
        chart.stepZoom(zoomIn)
        zoomSlider.value = chart.sliderValueForZoom()
    }

    implicitHeight: chartRow.height + 30 + zoomControls.height

    GanttChartState {
        id: chart
        events: view.events
        firstDay: view.firstDay
        longestSpanDays: view.longestSpanDays
    }

    // A turn slides the incoming page in from the side over 300 ms at constant speed.
    property int front: 0
    property int direction: 0
    property real offset: 0
    property int targetPage: 0
    readonly property GanttChartPage backPage: front === 0 ? pageB : pageA

    function startTurn(step) {
        // A tap during a turn lands that turn first.
        if (turn.running)
            turn.complete()
        targetPage = step > 0 ? chart.nextPage() : chart.previousPage()
        backPage.pageIndex = targetPage
        direction = step
        offset = 0
        turn.to = -step * pageArea.width
        turn.start()
    }
    function finishTurn() {
        if (direction === 0)
            return
        front = 1 - front
        direction = 0
        offset = 0
        chart.page = targetPage
    }

    NumberAnimation {
        id: turn
        target: view
        property: "offset"
        from: 0
        duration: 300
        easing.type: Easing.Linear
        onStopped: view.finishTurn()
    }

    Row {
        id: chartRow
        width: parent.width
        height: Math.max(view.chartHeight, previous.height)

        GanttArrowButton {
            id: previous
            objectName: "ganttPrevious"
            label: "Previous page"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: view.previousPage()
        }

        Item {
            id: labels
            objectName: "ganttLabels"
            width: view.labelColumnWidth
            height: view.chartHeight
            anchors.verticalCenter: parent.verticalCenter

            readonly property var rows: {
                chart.eventCount
                return chart.visibleRows(view.viewTop - y, view.viewHeight, 30 + view.dayHeaderHeight, view.rowHeight)
            }

            Repeater {
                model: labels.rows.count
                // Qt 6.4's qmllint reports a delegate's use of its file's ids as unqualified access.
                // qmllint disable unqualified
                delegate: GanttRowLabel {
                    required property int index
                    readonly property int row: labels.rows.first + index
                    objectName: "ganttRowLabel"
                    y: 30 + view.dayHeaderHeight + row * view.rowHeight
                    width: labels.width
                    height: view.rowHeight
                    text: chart.label(row)
                    from: chart.gradientFrom(row)
                    to: chart.gradientTo(row)
                }
                // qmllint enable unqualified
            }
        }

        Item {
            id: pageArea
            objectName: "ganttPageArea"
            width: Math.max(0, chartRow.width - previous.width - labels.width - next.width)
            height: view.chartHeight
            anchors.verticalCenter: parent.verticalCenter
            clip: true

            GanttChartPage {
                id: pageA
                objectName: "ganttPageA"
                x: view.front === 0 ? view.offset : view.offset + view.direction * pageArea.width
                visible: view.front === 0 || view.direction !== 0
                width: pageArea.width
                height: pageArea.height
                chart: chart
                pageIndex: 0
                dayHeaderHeight: view.dayHeaderHeight
                rowHeight: view.rowHeight
                viewTop: view.viewTop - chartRow.y - pageArea.y
                viewHeight: view.viewHeight
            }
            GanttChartPage {
                id: pageB
                objectName: "ganttPageB"
                x: view.front === 1 ? view.offset : view.offset + view.direction * pageArea.width
                visible: view.front === 1 || view.direction !== 0
                width: pageArea.width
                height: pageArea.height
                chart: chart
                pageIndex: 0
                dayHeaderHeight: view.dayHeaderHeight
                rowHeight: view.rowHeight
                viewTop: view.viewTop - chartRow.y - pageArea.y
                viewHeight: view.viewHeight
            }
        }

        GanttArrowButton {
            id: next
            objectName: "ganttNext"
            label: "Next page"
            rotation: 180
            anchors.verticalCenter: parent.verticalCenter
            onClicked: view.nextPage()
        }
    }

    Column {
        id: zoomControls
        anchors.right: parent.right
        y: chartRow.height + 30
        width: 215

        Slider {
            id: zoomSlider
            objectName: "ganttZoomSlider"
            width: 215
            height: 20
            padding: 5
            from: chart.sliderMinimum
            to: chart.sliderMaximum
            stepSize: chart.sliderStepSize
            snapMode: Slider.SnapAlways
            value: chart.sliderMaximum
            onMoved: chart.setSliderValue(value)
            Accessible.role: Accessible.Slider
            Accessible.name: "Zoom"

            background: Item {
                x: zoomSlider.leftPadding
                y: zoomSlider.topPadding + zoomSlider.availableHeight / 2 - 1
                width: zoomSlider.availableWidth
                height: 2
                Rectangle {
                    anchors.fill: parent
                    color: "white"
                }
                Repeater {
                    model: 4
                    Rectangle {
                        required property int index
                        x: index * (parent.width / 3) - 1
                        y: -0.5
                        width: 3
                        height: 3
                        radius: 1.5
                        color: "white"
                    }
                }
            }
            handle: Rectangle {
                x: zoomSlider.leftPadding + zoomSlider.visualPosition * zoomSlider.availableWidth - width / 2
                y: zoomSlider.topPadding + zoomSlider.availableHeight / 2 - height / 2
                width: 10
                height: 10
                radius: 5
                color: "white"
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: (215 - 200) / 2
            width: 200
            Repeater {
                model: chart.stopLabels
                delegate: Text {
                    required property string modelData
                    width: 200 / 4
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    textFormat: Text.PlainText
                    color: "white"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
