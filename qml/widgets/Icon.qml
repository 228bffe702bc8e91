import QtQuick
import QtQuick.Shapes

// The line and solid icons the screens draw, each on a 24 x 24 grid scaled to `size`.
// Decorative: the control that holds one carries the name.
Item {
    id: root

    property string name: ""
    property real size: 24
    property color color: Theme.accent

    // Each icon: a solid part (`fill`), a line part (`stroke`) and the line's width on the grid;
    // `grows` lines thicken with the size, `square` ones end flat instead of round.
    readonly property var icons: ({
        "plus": { stroke: "M12 4 V20 M4 12 H20", width: 2.5, grows: true, square: true },
        "person": { fill: "M16 8 A4 4 0 1 0 8 8 A4 4 0 1 0 16 8 Z M4 20 Q12 7 20 20 Z" },
        "personAdd": { fill: "M13 8 A4 4 0 1 0 5 8 A4 4 0 1 0 13 8 Z M1 20 Q9 7 17 20 Z",
                       stroke: "M20 6 V14 M16 10 H24", width: 2, grows: true, square: true },
        "personAddOutline": { stroke: "M9 11 A4 4 0 1 0 9 3 A4 4 0 1 0 9 11 Z M2 21 C2 17 5 15 9 15 C13 15 16 17 16 21 M19.5 7 V14 M16 10.5 H23" },
        "add": { stroke: "M12 3 V21 M3 12 H21" },
        "edit": { stroke: "M4 16 L14 6 L18 10 L8 20 L4 20 Z M15.5 4.5 L17 3 L21 7 L19.5 8.5 Z" },
        "link": { stroke: "M9 7 H7 A5 5 0 0 0 7 17 H9 M15 7 H17 A5 5 0 0 1 17 17 H15 M8 12 H16" },
        "task": { stroke: "M4 4 H20 V20 H4 Z M7.5 12 L10.5 15 L16.5 9" },
        "home": { stroke: "M2.5 11.5 L12 3 L21.5 11.5 M5 9.5 V21 H10 V15 H14 V21 H19 V9.5" },
        "timeline": { stroke: "M3 3 V21 H21 M6 7 H14 M9 12 H19 M7 17 H13" },
        "calendar": { stroke: "M4 6 H20 V20 H4 Z M4 10 H20 M8 3 V7 M16 3 V7" },
        "attach": { stroke: "M16.5 6.5 L8.5 14.5 A2 2 0 0 0 11.5 17.5 L19 10 A4.2 4.2 0 0 0 13 4 L5 12 A6 6 0 0 0 13.5 20.5 L20 14" },
        "download": { stroke: "M12 3 V15 M7 10 L12 15 L17 10 M5 20 H19" },
        "notes": { stroke: "M4 4 H20 V16 H11 L6 20 V16 H4 Z M8 8.5 H16 M8 12 H13" },
        "search": { stroke: "M15.5 10 A5.5 5.5 0 1 0 4.5 10 A5.5 5.5 0 1 0 15.5 10 Z M14 14 L20 20" },
        "close": { stroke: "M6 6 L18 18 M18 6 L6 18" },
        "menu": { stroke: "M3 6 H21 M3 12 H21 M3 18 H21" },
        "chevronLeft": { stroke: "M15 5 L8 12 L15 19" },
        "chevronRight": { stroke: "M9 5 L16 12 L9 19" },
        "more": { fill: "M10 5 A2 2 0 1 0 14 5 A2 2 0 1 0 10 5 Z M10 12 A2 2 0 1 0 14 12 A2 2 0 1 0 10 12 Z M10 19 A2 2 0 1 0 14 19 A2 2 0 1 0 10 19 Z" },
        "send": { fill: "M2.5 20.5 L21.5 12 L2.5 3.5 L4.5 10.5 L14 12 L4.5 13.5 Z" }
    })
    readonly property var icon: icons[name] || ({})
    readonly property real grid: size / 24

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    Shape {
        anchors.fill: parent
        ShapePath {
            scale: Qt.size(root.grid, root.grid)
            strokeColor: "transparent"
            strokeWidth: 0
            fillColor: root.icon.fill ? root.color : "transparent"
            PathSvg { path: root.icon.fill || "" }
        }
        ShapePath {
            scale: Qt.size(root.grid, root.grid)
            strokeColor: root.icon.stroke ? root.color : "transparent"
            strokeWidth: (root.icon.width || 2) * (root.icon.grows ? root.grid : 1)
            fillColor: "transparent"
            capStyle: root.icon.square ? ShapePath.SquareCap : ShapePath.RoundCap
            joinStyle: root.icon.square ? ShapePath.BevelJoin : ShapePath.RoundJoin
            PathSvg { path: root.icon.stroke || "" }
        }
    }
}
