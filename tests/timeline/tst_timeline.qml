import QtQuick
import QtTest
import Orbel
import Orbel.Core

Item {
    id: root
    width: 1920
    height: 1080

    function task(title, start, end, status) {
        return { taskTitle: title, startDate: start, endDate: end, status: status, priorityLevel: 2 }
    }

    // Stands for the open project's controller: the header and the three task lists.
    component ProjectDouble: QtObject {
        property var project: ({ title: "Alpha", subtitle: "Mirror grinding", lead: "", copilot: "" })
        property var todoTasks: []
        property var inProgressTasks: []
        property var completedTasks: []
    }
    Component { id: projectDouble; ProjectDouble {} }
    Component { id: timelineComponent; Timeline { width: root.width; height: root.height } }

    TestCase {
        name: "Timeline"
        when: windowShown

        function open(project) {
            var page = createTemporaryObject(timelineComponent, root, { projectController: project, profileController: null })
            verify(page)
            // The events are built on a worker.
            tryVerify(function() { return !page.timeline.building }, 5000)
            return page
        }
        function find(item, name) {
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function labels(page) {
            var out = []
            ;(function walk(item) {
                if (item.objectName === "ganttRowLabel")
                    out.push(item.text)
                for (var i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            })(page)
            return out
        }

        function test_rowsFollowTheListsAndTheChartStartsAtTheEarliestStart() {
            var project = createTemporaryObject(projectDouble, root, {
                todoTasks: [task("Plan", "2024/2/1", "2024/2/3", "todo")],
                inProgressTasks: [task("Grind", "2024/5/1", "2024/5/9", "inProgress")],
                completedTasks: [task("Order glass", "2024/3/1", "2024/3/2", "completed"),
                                 task("Other client", "01.03.2024", "02.03.2024", "completed")]
            })
            var page = open(project)
            compare(page.timeline.eventCount, 3, "the task whose dates cannot be read is left out")
            compare(page.chartView.firstDay, new Date(2024, 1, 1))
            compare(labels(page), ["PLAN", "GRIND", "ORDER GLASS"])
            compare(find(page, "timelineProjectTitle").text, "Alpha 2022")
            compare(find(page, "timelineProjectSubtitle").text, "Mirror grinding")
            compare(find(page, "timelineGantt").text, "GANTT")
            compare(find(page, "timelineTitle").text, "Timeline view")
            verify(find(page, "timelineScroller").visible)
            verify(!find(page, "timelineEmpty").visible)
            // Events are built once: a later task shows on the next opening.
            project.todoTasks = [task("Plan", "2024/2/1", "2024/2/3", "todo"), task("New", "2024/1/1", "2024/1/2", "todo")]
            compare(page.timeline.eventCount, 3)
        }

        function test_chartSizesFollowTheScreen() {
            var project = createTemporaryObject(projectDouble, root, { todoTasks: [task("Plan", "2024/2/1", "2024/2/3", "todo")] })
            var page = open(project)
            compare(page.chartView.dayHeaderHeight, Sizes.screenHeight * 0.05)
            compare(page.chartView.rowHeight, Sizes.screenHeight * 0.07)
            compare(page.chartView.labelColumnWidth, Sizes.screenWidth * 0.1)
            compare(page.chartView.width, root.width - 300)
        }

        function test_withoutTasksOnlyTheEmptyText() {
            var page = open(createTemporaryObject(projectDouble, root))
            var empty = find(page, "timelineEmpty")
            verify(empty.visible)
            compare(empty.text, "There is currently no timeline view for the tasks,\n Please make new task to see thier chart view")
            compare(empty.size, 24)
            verify(!find(page, "timelineScroller").visible)
        }

        // Pictures of the page for people to look at, in the build tree.
        function test_screenshots() {
            Sizes.screenWidth = root.width
            Sizes.screenHeight = root.height
            var project = createTemporaryObject(projectDouble, root, {
                todoTasks: [task("Optics layout", "2024/2/1", "2024/2/20", "todo"),
                            task("Mirror cell", "2024/2/12", "2024/3/15", "todo"),
                            task("Same day review", "2024/2/14", "2024/2/14", "todo")],
                inProgressTasks: [task("Grinding", "2024/3/1", "2024/5/10", "inProgress"),
                                  task("Backwards dates", "2024/2/26", "2024/2/20", "inProgress")],
                completedTasks: [task("Order glass", "2024/2/5", "2024/2/9", "completed"),
                                 task("Tube", "2024/4/15", "2024/7/1", "completed")]
            })
            var page = open(project)
            waitForRendering(page)
            grabImage(root).save("timeline_zoom12.png")
            var slider = null
            ;(function walk(item) {
                if (item.objectName === "ganttZoomSlider")
                    slider = item
                for (var i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            })(page)
            mouseClick(slider, slider.leftPadding + 1, slider.height / 2)
            compare(page.chartView.zoom, 1)
            waitForRendering(page)
            grabImage(root).save("timeline_zoom1.png")
        }

        // With the page's focus: Left and Right turn the pages (wrapping), + and - go from stop to
        // stop of the zoom with the slider following, the keypad's and "=" included.
        function test_keysTurnThePagesAndZoom() {
            var project = createTemporaryObject(projectDouble, root, {
                todoTasks: [task("Plan", "2024/2/1", "2024/2/3", "todo")]
            })
            var page = open(project)
            page.forceActiveFocus()
            var slider = find(page, "ganttZoomSlider")
            compare(page.chartView.page, 0)
            keyClick(Qt.Key_Right)
            tryVerify(function() { return !page.chartView.turning && page.chartView.page === 1 }, 2000)
            keyClick(Qt.Key_Left)
            tryVerify(function() { return !page.chartView.turning && page.chartView.page === 0 }, 2000)
            keyClick(Qt.Key_Left)
            tryVerify(function() { return !page.chartView.turning && page.chartView.page === page.chartView.chart.pageCount - 1 }, 2000)

            var steps = [
                { key: Qt.Key_Plus, modifiers: Qt.ShiftModifier, zoom: 9 },
                { key: Qt.Key_Equal, modifiers: Qt.NoModifier, zoom: 5 },
                { key: Qt.Key_Plus, modifiers: Qt.KeypadModifier, zoom: 1 },
                { key: Qt.Key_Plus, modifiers: Qt.ShiftModifier, zoom: 1 },
                { key: Qt.Key_Minus, modifiers: Qt.NoModifier, zoom: 5 },
                { key: Qt.Key_Minus, modifiers: Qt.KeypadModifier, zoom: 9 },
                { key: Qt.Key_Minus, modifiers: Qt.NoModifier, zoom: 12 },
                { key: Qt.Key_Minus, modifiers: Qt.NoModifier, zoom: 12 }
            ]
            for (var i = 0; i < steps.length; ++i) {
                keyClick(steps[i].key, steps[i].modifiers)
                compare(page.chartView.zoom, steps[i].zoom, "step " + i)
                compare(slider.value, page.chartView.chart.sliderValueForZoom(), "the slider at step " + i)
            }
            // Held with Ctrl, the keys are left to others.
            keyClick(Qt.Key_Right, Qt.ControlModifier)
            verify(!page.chartView.turning)
        }

        function test_noControllerShowsTheEmptyText() {
            var page = open(null)
            verify(find(page, "timelineEmpty").visible)
        }
    }
}
