import QtQuick

// The window. Its first frame is the splash screen alone, drawn here from Qt Quick's own items
// with what `firstScreen` works out by the program's rules, so that frame waits for no module of
// the program to load. Once it is on screen the shell (Shell.qml: the width layer, SplashScreen
// and the navigation above it) is built and takes its place, drawn the same.
Window {
    id: window
    objectName: "mainWindow"
    visible: true
    width: 1280
    height: 800
    title: ""
    color: "#F5F5F5"

    // Given by start-up (FirstScreen), which watches this window for its first frame.
    required property var firstScreen

    Connections {
        target: window.firstScreen
        function onShown() { shell.active = true }
    }

    // Named by address only: a typed reference would make this file depend on the shell, which
    // (with the Qt Quick Controls and every page) would then be compiled before the first frame.
    Loader {
        id: shell
        width: window.width
        height: window.height
        active: false
        source: "Shell.qml"
    }

    // The first frame: the width layer around SplashScreen.qml, item for item as they draw it.
    // Gone once the shell is built. Sized from the window rather than filled into the content
    // item: that item stays 0x0 until the window is shown, and the splash would first be laid out
    // at the smallest breakpoint.
    Loader {
        width: window.width
        height: window.height
        active: shell.status !== Loader.Ready
        // The component reads the window's ids.
        // qmllint disable unqualified
        // The layer's background is the window's own colour, which shows through.
        sourceComponent: Item {
            id: layer
            readonly property var frame: window.firstScreen.frameFor(width, height)
            clip: true

            Item {
                width: layer.frame.logicalWidth
                height: layer.frame.logicalHeight
                x: (layer.width - width) / 2
                y: 0
                transformOrigin: Item.Top
                scale: layer.frame.scale

                Rectangle {
                    objectName: "SplashScreen"
                    width: parent.width
                    height: parent.height
                    color: "#736879"

                    Column {
                        anchors.centerIn: parent
                        width: parent.width
                        spacing: 0

                        Image {
                            objectName: "splashLogo"
                            anchors.horizontalCenter: parent.horizontalCenter
                            source: window.firstScreen.svgSource("qrc:/assets/svgs/orbel_logo.svg")
                            sourceSize.width: 330
                            sourceSize.height: 120
                            fillMode: Image.PreserveAspectFit
                            Accessible.role: Accessible.Graphic
                            Accessible.name: "Orbel"
                        }
                        Item { width: 1; height: layer.frame.logicalHeight * 0.02 }
                        // Txt at size 22 in white, as a plain Text.
                        Text {
                            readonly property string sentence: "We manage your project from start to finish"
                            readonly property var layout: window.firstScreen.textLayout(sentence, 22, 600, parent.width)
                            objectName: "splashSentence"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: layout.width
                            horizontalAlignment: Text.AlignHCenter
                            text: layout.shownText
                            textFormat: Text.PlainText
                            color: "white"
                            font.family: layout.family
                            font.weight: 600
                            font.pixelSize: layout.pixelSize
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                            maximumLineCount: layout.shownLines
                            elide: Text.ElideRight
                            Accessible.role: Accessible.StaticText
                            Accessible.name: sentence
                        }
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
