import QtQuick
import QtQuick.Shapes
import Orbel

// The small line icons of the dashboard, drawn in a 24 x 24 box and scaled to `size`.
Item {
    id: root

    property string name: ""
    property real size: 24
    property color color: Theme.accent

    readonly property var strokes: ({
        "edit": "M4 16 L14 6 L18 10 L8 20 L4 20 Z M15.5 4.5 L17 3 L21 7 L19.5 8.5 Z",
        "link": "M9 7 H7 A5 5 0 0 0 7 17 H9 M15 7 H17 A5 5 0 0 1 17 17 H15 M8 12 H16",
        "add": "M12 3 V21 M3 12 H21",
        "task": "M4 4 H20 V20 H4 Z M7.5 12 L10.5 15 L16.5 9",
        "personAdd": "M9 11 A4 4 0 1 0 9 3 A4 4 0 1 0 9 11 Z M2 21 C2 17 5 15 9 15 C13 15 16 17 16 21 M19.5 7 V14 M16 10.5 H23",
        "person": "M12 11 A4 4 0 1 0 12 3 A4 4 0 1 0 12 11 Z M4 21 C4 17 8 15 12 15 C16 15 20 17 20 21",
        "home": "M2.5 11.5 L12 3 L21.5 11.5 M5 9.5 V21 H10 V15 H14 V21 H19 V9.5",
        "timeline": "M3 3 V21 H21 M6 7 H14 M9 12 H19 M7 17 H13",
        "calendar": "M4 6 H20 V20 H4 Z M4 10 H20 M8 3 V7 M16 3 V7",
        "attach": "M16.5 6.5 L8.5 14.5 A2 2 0 0 0 11.5 17.5 L19 10 A4.2 4.2 0 0 0 13 4 L5 12 A6 6 0 0 0 13.5 20.5 L20 14",
        "download": "M12 3 V15 M7 10 L12 15 L17 10 M5 20 H19",
        "menu": "M3 6 H21 M3 12 H21 M3 18 H21",
        "chevronLeft": "M15 5 L8 12 L15 19",
        "chevronRight": "M9 5 L16 12 L9 19"
    })
    readonly property var fills: ({
        "more": "M10 5 A2 2 0 1 0 14 5 A2 2 0 1 0 10 5 Z M10 12 A2 2 0 1 0 14 12 A2 2 0 1 0 10 12 Z M10 19 A2 2 0 1 0 14 19 A2 2 0 1 0 10 19 Z",
        "send": "M2.5 20.5 L21.5 12 L2.5 3.5 L4.5 10.5 L14 12 L4.5 13.5 Z"
    })
    readonly property bool filled: fills[name] !== undefined

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    Shape {
        anchors.fill: parent
        ShapePath {
            scale: Qt.size(root.size / 24, root.size / 24)
            strokeColor: root.filled ? "transparent" : root.color
            strokeWidth: root.filled ? 0 : 2
            fillColor: root.filled ? root.color : "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: root.filled ? root.fills[root.name] : (root.strokes[root.name] || "") }
        }
    }
}
