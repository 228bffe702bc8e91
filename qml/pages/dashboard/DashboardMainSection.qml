import QtQuick
import Orbel
import Orbel.Core

// The overview of the open project: its title, lead and co-pilot, its description, and the task
// board below them, laid out by the width given to the page.
Item {
    id: section
    objectName: "dashboardMainSection"

    property var controller: null
    property real pageWidth: Sizes.screenWidth
    readonly property alias filter: filterField

    readonly property var project: controller ? controller.project : ({})
    function header(key) {
        const value = project ? project[key] : undefined
        return value === undefined || value === null ? "" : String(value)
    }

    Item {
        id: inner
        x: 10
        y: 30
        width: section.width - 10 - 50
        height: section.height - 30 - 10

        Item {
            id: headerRow
            width: parent.width
            height: Math.max(title.height, roles.height)

            Txt {
                id: title
                objectName: "projectTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - roles.width - 16)
                text: section.header("title")
                size: 60
                minFontSize: 14
                maxLines: 1
                overflow: "ellipsis"
                fontWeight: 700
                letterSpacing: 5
            }

            Row {
                id: roles
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Sizes.screenWidth * 0.005
                readonly property real valueWidth: Math.min(Math.max(leadValue.implicitWidth, copilotValue.implicitWidth),
                                                            Sizes.screenWidth * 0.15)
                Column {
                    Txt { objectName: "leadLabel"; width: implicitWidth; text: "LEAD :"; size: 20; minFontSize: 8; maxLines: 1 }
                    Txt { objectName: "copilotLabel"; width: implicitWidth; text: "CO-PILOT :"; size: 20; minFontSize: 8; maxLines: 1 }
                }
                Column {
                    Txt {
                        id: leadValue
                        objectName: "leadValue"
                        width: roles.valueWidth
                        text: DashboardRules.leadText(section.header("lead"))
                        size: 20
                        minFontSize: 8
                        maxLines: 1
                    }
                    Txt {
                        id: copilotValue
                        objectName: "copilotValue"
                        width: roles.valueWidth
                        text: DashboardRules.copilotText(section.header("copilot"))
                        size: 20
                        minFontSize: 8
                        maxLines: 1
                    }
                }
            }
        }

        Txt {
            id: subtitle
            objectName: "projectSubtitle"
            anchors.top: headerRow.bottom
            width: Math.min(Sizes.screenWidth * 0.47, parent.width)
            text: section.header("subtitle")
            size: 30
            minFontSize: 14
            maxLines: 1
            overflow: "ellipsis"
        }

        // The filter stands in the gap between the description and the board.
        BoardFilterField {
            id: filterField
            readonly property real gap: Sizes.screenHeight * 0.05
            anchors.top: subtitle.bottom
            anchors.topMargin: (gap - height) / 2
            width: Math.min(360, parent.width)
            height: Math.max(24, Math.min(36, gap - 6))
        }

        TaskBoard {
            objectName: "taskBoard"
            anchors.top: subtitle.bottom
            anchors.topMargin: Sizes.screenHeight * 0.05
            filterText: filterField.text
            anchors.bottom: parent.bottom
            width: parent.width
            controller: section.controller
            pageWidth: section.pageWidth
        }
    }
}
