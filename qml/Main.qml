import QtQuick
import QtQuick.Controls
import Orbel.Core
import "widgets"

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    visible: true
    width: 1280
    height: 800
    title: ""

    // The splash needs one face; the others load once it is on screen.
    Component.onCompleted: Fonts.loadAfterFirstFrame(window)

    ResponsiveLayer {
        id: layer
        anchors.fill: parent

        StackView {
            id: stack
            objectName: "navigationStack"
            anchors.fill: parent

            property var pageNames: []

            function pageUrl(name) { return Qt.resolvedUrl("pages/" + name + ".qml") }
            function report() { Navigator.setStack(pageNames) }

            Component.onCompleted: {
                push(pageUrl("SplashScreen"), {}, StackView.Immediate)
                pageNames = ["SplashScreen"]
                report()
            }

            pushEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 600 } }
            pushExit: Transition { PauseAnimation { duration: 600 } }
            replaceEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 600 } }
            replaceExit: Transition { PauseAnimation { duration: 600 } }
            popEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 600 } }
            popExit: Transition { PauseAnimation { duration: 600 } }

            Connections {
                target: Navigator
                function onPushRequested(page, properties) {
                    stack.push(stack.pageUrl(page), properties)
                    stack.pageNames = stack.pageNames.concat([page])
                    stack.report()
                }
                function onReplaceAllRequested(page, properties) {
                    stack.replace(null, stack.pageUrl(page), properties)
                    stack.pageNames = [page]
                    stack.report()
                }
                function onPopRequested() {
                    if (stack.depth <= 1)
                        return
                    stack.pop()
                    stack.pageNames = stack.pageNames.slice(0, stack.pageNames.length - 1)
                    stack.report()
                }
            }
        }

        // Above every page, in logical units like the pages.
        SnackBarHost {
            anchors.fill: parent
            z: 10
        }
    }
}
