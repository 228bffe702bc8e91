import QtQuick
import Orbel
import Orbel.Core

// The open project's tasks as bars on the Gantt chart, one row per task. The events are built
// off the window's thread when the page is created, and again whenever the project's task lists
// change while it shows (they follow the store, so another member's task shows here too).
Rectangle {
    id: page
    objectName: "Timeline"
    color: Theme.pageBackground

    // Looked up, never registered here.
    ProjectControllerLease { id: projectLease; registers: false }
    ProfileControllerLease { id: profileLease; registers: false }
    property var projectController: projectLease.controller
    property var profileController: profileLease.controller

    readonly property var project: projectController ? projectController.project : ({})
    readonly property string projectTitle: project && project.title !== undefined ? String(project.title) : ""
    readonly property string projectSubtitle: project && project.subtitle !== undefined ? String(project.subtitle) : ""
    readonly property alias timeline: timeline
    readonly property alias chartView: chartView

    TimelineController {
        id: timeline
    }

    // Left and Right turn the chart's pages, + and - zoom it (KeyRules.timelineKey).
    Keys.onPressed: (event) => {
        if (timeline.eventCount === 0)
            return
        switch (KeyRules.timelineKey(event.key, event.modifiers)) {
        case "previous": chartView.previousPage(); break
        case "next": chartView.nextPage(); break
        case "zoomIn": chartView.stepZoom(true); break
        case "zoomOut": chartView.stepZoom(false); break
        default: return
        }
        event.accepted = true
    }

    CustomAppBar {
        id: appBar
        username: page.profileController && page.profileController.user ? (page.profileController.user.name || "") : ""
        endDrawer: drawer
        title: Component {
            Txt {
                objectName: "timelineTitle"
                text: "Timeline view"
                size: 18
                fontWeight: 400
                letterSpacing: 3
                fontColor: "white"
            }
        }
    }

    OrbelFlickable {
        id: scroller
        objectName: "timelineScroller"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: timeline.eventCount > 0
        clip: true
        contentWidth: width
        contentHeight: content.y + content.height + 100

        Column {
            id: content
            x: 100
            y: 100
            width: Math.max(0, scroller.width - 100 - 200)

            Item {
                id: heading
                width: parent.width
                height: Math.max(gantt.height, headingColumn.height)

                Txt {
                    id: gantt
                    objectName: "timelineGantt"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: "GANTT"
                    size: 54
                    font: "comfortaa"
                    letterSpacing: 5
                    fontWeight: 100
                    fontColor: "white"
                }

                Column {
                    id: headingColumn
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10

                    Txt {
                        objectName: "timelineProjectTitle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: timeline.heading(page.projectTitle)
                        size: 30
                        font: "comfortaa"
                        letterSpacing: 5
                        fontWeight: 200
                        fontColor: "white"
                    }
                    Txt {
                        objectName: "timelineProjectSubtitle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: page.projectSubtitle
                        size: 24
                        font: "comfortaa"
                        fontWeight: 200
                        letterSpacing: 5
                        fontColor: "white"
                    }
                }
            }

            Item {
                width: 1
                height: Sizes.screenHeight * 0.1
            }

            GanttChartView {
                id: chartView
                width: parent.width
                height: implicitHeight
                events: timeline.events
                firstDay: timeline.firstDay
                dayHeaderHeight: Sizes.screenHeight * 0.05
                rowHeight: Sizes.screenHeight * 0.07
                labelColumnWidth: Sizes.screenWidth * 0.1
                // Only the rows in view are drawn.
                viewTop: scroller.contentY - content.y - y
                viewHeight: Math.max(0, scroller.height)
            }
        }
    }

    Txt {
        objectName: "timelineEmpty"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 40)
        visible: !timeline.building && timeline.eventCount === 0
        text: timeline.emptyText
        size: 24
        horizontalAlignment: Text.AlignHCenter
    }

    EndDrawerWidget {
        id: drawer
    }

    Component.onCompleted: {
        if (projectController)
            timeline.follow(projectController.todoTasks, projectController.inProgressTasks,
                           projectController.completedTasks)
    }
}
