import QtQuick
import QtTest
import Orbel
import Orbel.Core

Item {
    id: root
    width: 1600
    height: 900

    function task(title, start, end, status) {
        return { taskTitle: title, startDate: start, endDate: end, status: status || "todo", priorityLevel: 2 }
    }
    function copies(n) {
        var list = []
        for (var i = 0; i < n; ++i)
            list.push(task("Task " + i, "2024/3/1", "2024/3/20"))
        return list
    }

    TimelineController { id: events }

    Component {
        id: viewComponent
        GanttChartView {
            // Page area: 1533 - 2 * 50 - 100 = 1333, one block of 31 days at 43.
            width: 1533
            labelColumnWidth: 100
            dayHeaderHeight: 40
            rowHeight: 50
        }
    }

    TestCase {
        name: "GanttChartView"
        when: windowShown

        function makeView(tasks, properties) {
            events.build(tasks, [], [])
            tryVerify(function() { return !events.building }, 5000)
            var props = properties || {}
            props.events = events.events
            props.firstDay = events.firstDay
            var view = createTemporaryObject(viewComponent, root, props)
            verify(view)
            return view
        }
        function find(item, name, list) {
            list = list || []
            if (item.objectName === name && item.visible)
                list.push(item)
            for (var i = 0; i < item.children.length; ++i)
                find(item.children[i], name, list)
            return list
        }
        function texts(item, name) {
            return find(item, name).map(function(t) { return t.month !== undefined ? t.month : t.day })
        }
        function setZoomByStop(view, stop) {
            var slider = find(view, "ganttZoomSlider")[0]
            var x = slider.leftPadding + stop / 3 * slider.availableWidth
            mouseClick(slider, x, slider.height / 2)
        }
        function finishTurn(view) {
            verify(view.turning)
            tryVerify(function() { return !view.turning }, 1000)
        }
        function sameColour(a, b) {
            return Qt.colorEqual(a, b)
        }

        function test_startsAtZoom12OnPage0() {
            var view = makeView([task("plan", "2024/3/1", "2024/3/3")])
            compare(view.zoom, 12)
            compare(view.page, 0)
            compare(view.chart.pageCount, 12)
            compare(find(view.shownPage, "ganttMonthHeader").length, 12)
        }

        function test_labelsByRow() {

            var view = makeView([task("plan", "2024/3/1", "2024/3/3"), task("Build it", "2024/3/2", "2024/3/4"),
                                 task("test", "2024/3/3", "2024/3/5"), task("ship", "2024/3/4", "2024/3/6")])
            var labels = find(view, "ganttRowLabel")
            compare(labels.map(function(l) { return l.text }), ["PLAN", "BUILD IT", "TEST", "SHIP"])
            verify(sameColour(labels[0].from, "#e5aa00") && sameColour(labels[0].to, "#e08100"), "orange first")
            verify(sameColour(labels[1].from, "#6d6ab0") && sameColour(labels[1].to, "#67588f"), "purple second")
            verify(sameColour(labels[2].from, "#cf87af") && sameColour(labels[2].to, "#e16d9e"), "pink third")
            verify(sameColour(labels[3].from, "#e5aa00"), "orange again on the fourth row")
            compare(labels[1].y, 30 + 40 + 50)
            compare(labels[1].height, 50)
        }

        function test_cellsFilledOnTheDrawnPage() {
            var view = makeView([task("1 to 3 March", "2024/3/1", "2024/3/3"), task("same day", "2024/3/5", "2024/3/5"),
                                 task("backwards", "2024/3/10", "2024/3/8")])
            setZoomByStop(view, 0)
            compare(view.zoom, 1)
            var drawing = view.shownPage.drawing
            waitForRendering(drawing)
            var image = grabImage(root)
            function filled(cell, row) {
                var p = drawing.mapToItem(root, cell * 43 + 21, 30 + 40 + row * 50 + 25)
                return image.pixel(Math.round(p.x), Math.round(p.y))
            }
            var bars = ["#86b0af", "#aa302f", "#325c98"]
            for (var c = 0; c < 3; ++c)
                verify(sameColour(filled(c, 0), bars[0]), "1 to 3 March fills cell " + c)
            verify(!sameColour(filled(3, 0), bars[0]), "4 March stays empty")
            verify(sameColour(filled(4, 1), bars[1]), "a same-day event fills its day")
            verify(!sameColour(filled(5, 1), bars[1]))
            verify(sameColour(filled(9, 2), bars[2]), "an end before the start fills the start day")
            verify(!sameColour(filled(8, 2), bars[2]) && !sameColour(filled(10, 2), bars[2]))
            // The month header band and the Monday numbers of March 2024.
            compare(texts(view.shownPage, "ganttMonthHeader"), ["MAR"])
            compare(texts(view.shownPage, "ganttDayNumber"), ["4", "11", "18", "25"])
            compare(find(view.shownPage, "ganttDayNumber")[0].numberSize, 14)
        }

        function test_pagesTurnBothWaysAndWrapAround() {
            var view = makeView([task("plan", "2024/3/1", "2024/3/3")])
            setZoomByStop(view, 0)
            var previous = find(view, "ganttPrevious")[0]
            var next = find(view, "ganttNext")[0]
            compare(previous.Accessible.name, "Previous page")
            compare(next.Accessible.name, "Next page")

            mouseClick(previous)
            // Half-way through the 300 ms turn both pages show, the incoming one sliding in.
            wait(150)
            verify(view.turning)
            compare(find(view, "ganttPageDrawing").length, 2)
            finishTurn(view)
            compare(view.page, 11)
            compare(view.shownPage.x, 0)
            // Block 11 begins 341 days after 1 March 2024.
            compare(texts(view.shownPage, "ganttMonthHeader"), ["FEB"])

            mouseClick(next)
            finishTurn(view)
            compare(view.page, 0)
            compare(texts(view.shownPage, "ganttMonthHeader"), ["MAR"])
            mouseClick(next)
            finishTurn(view)
            compare(view.page, 1)
            compare(texts(view.shownPage, "ganttMonthHeader"), ["APR"])

            // A tap during a turn finishes it first, then turns again.
            mouseClick(next)
            mouseClick(next)
            finishTurn(view)
            compare(view.page, 3)
        }

        function test_dragDoesNotTurn() {
            var view = makeView([task("plan", "2024/3/1", "2024/3/3")])
            var area = find(view, "ganttPageArea")[0]
            mouseDrag(area, area.width - 50, 40, -600, 0)
            wait(350)
            compare(view.page, 0)
            verify(!view.turning)
        }

        function test_sliderStops_data() {
            return [
                { tag: "1", stop: 0, zoom: 1, label: "1", months: ["MAR"] },
                { tag: "4.67", stop: 1, zoom: 5, label: "3", months: ["MAR", "APR", "MAY"] },
                { tag: "8.33", stop: 2, zoom: 9, label: "6", months: ["MAR", "APR", "MAY", "JUN", "JUL", "AUG"] },
                { tag: "12", stop: 3, zoom: 12, label: "12", months: 12 }
            ]
        }
        function test_sliderStops(data) {
            var view = makeView([task("plan", "2024/3/1", "2024/3/3")])
            // From the other end of the track first, so every stop is a move.
            setZoomByStop(view, data.stop === 0 ? 3 : 0)
            setZoomByStop(view, data.stop)
            compare(view.zoom, data.zoom)
            compare(view.chart.zoomLabel, data.label)
            var months = texts(view.shownPage, "ganttMonthHeader")
            if (typeof data.months === "number")
                compare(months.length, data.months)
            else
                compare(months, data.months)
        }

        function test_zoom5PagesOverlap() {
            var view = makeView([task("plan", "2024/3/1", "2024/3/3")])
            setZoomByStop(view, 1)
            compare(texts(view.shownPage, "ganttMonthHeader"), ["MAR", "APR", "MAY"])
            mouseClick(find(view, "ganttNext")[0])
            finishTurn(view)
            // Blocks 2, 3 and 4 begin on 2 May, 2 June and 3 July.
            compare(texts(view.shownPage, "ganttMonthHeader"), ["MAY", "JUN", "JUL"])
        }

        function test_sliderLabels() {
            var view = makeView([task("plan", "2024/3/1", "2024/3/3")])
            var slider = find(view, "ganttZoomSlider")[0]
            compare(slider.width, 215)
            compare(slider.height, 20)
            compare(slider.Accessible.role, Accessible.Slider)
            compare(view.chart.stopLabels, ["1", "3", "6", "12"])
        }

        // In the timeline of a window 1024 wide the page area is 521.6 wide (the chart 724, its
        // label column 102.4): March shows all its Mondays at zoom "1", and at zoom "12" the day
        // numbers as drawn stay on the page without running into each other.
        function test_narrowPageShowsEveryDay() {
            var view = makeView([task("a year", "2024/3/1", "2025/3/1")], { width: 724, labelColumnWidth: 102.4 })
            var area = find(view, "ganttPageArea")[0]
            compare(area.width, 521.6)
            setZoomByStop(view, 0)
            compare(texts(view.shownPage, "ganttDayNumber"), ["4", "11", "18", "25"])
            setZoomByStop(view, 3)
            compare(view.zoom, 12)
            var numbers = find(view.shownPage, "ganttDayNumber")
            verify(numbers.length >= 48, "every block numbers its Mondays")
            var boxes = numbers.map(function(cell) {
                var text = cell.children[0]
                var p = text.mapToItem(area, (text.width - text.contentWidth) / 2, 0)
                return { left: p.x, right: p.x + text.contentWidth, day: cell.day }
            }).sort(function(a, b) { return a.left - b.left })
            for (var i = 0; i < boxes.length; ++i) {
                verify(boxes[i].left >= 0 && boxes[i].right <= area.width, boxes[i].day + " is on the page")
                if (i > 0)
                    verify(boxes[i].left >= boxes[i - 1].right, boxes[i - 1].day + " runs into " + boxes[i].day)
            }
        }

        function test_drawingFollowsTheViewportNotTheEventCount() {
            var viewport = { viewTop: 0, viewHeight: 300 }
            var few = makeView(copies(10), viewport)
            var many = makeView(copies(2000), viewport)
            waitForRendering(few.shownPage.drawing)
            waitForRendering(many.shownPage.drawing)
            tryVerify(function() { return many.shownPage.drawing.drawnRectangles > 0 })
            compare(many.shownPage.drawing.drawnRectangles, few.shownPage.drawing.drawnRectangles)
            compare(find(many, "ganttRowLabel").length, find(few, "ganttRowLabel").length)
            verify(find(many, "ganttRowLabel").length <= 5)
            // Scrolled down, other rows are drawn and labelled.
            many.viewTop = 30 + 40 + 50 * 1500
            var labels = find(many, "ganttRowLabel")
            compare(labels[0].text, "TASK 1500")
        }
    }
}
