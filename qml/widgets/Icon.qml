import QtQuick
import QtQuick.Shapes

// The few line icons the screens draw: "person", "personAdd" and "plus", in a square of `size`.
// Decorative: the control that holds one carries the name.
Item {
    id: root

    property string kind: "plus"
    property real size: 24
    property color color: "white"
    readonly property real s: size / 24

    width: size
    height: size
    Accessible.ignored: true

    Shape {
        anchors.fill: parent
        visible: root.kind === "plus"
        ShapePath {
            strokeColor: root.color
            strokeWidth: 2.5 * root.s
            fillColor: "transparent"
            startX: 12 * root.s; startY: 4 * root.s
            PathLine { x: 12 * root.s; y: 20 * root.s }
            PathMove { x: 4 * root.s; y: 12 * root.s }
            PathLine { x: 20 * root.s; y: 12 * root.s }
        }
    }

    // A head and shoulders; "personAdd" moves them left and adds a small plus.
    Shape {
        id: person
        anchors.fill: parent
        visible: root.kind === "person" || root.kind === "personAdd"
        readonly property real dx: root.kind === "personAdd" ? -3 * root.s : 0
        ShapePath {
            fillColor: root.color
            strokeColor: "transparent"
            PathAngleArc {
                centerX: 12 * root.s + person.dx; centerY: 8 * root.s
                radiusX: 4 * root.s; radiusY: 4 * root.s
                startAngle: 0; sweepAngle: 360
            }
        }
        ShapePath {
            fillColor: root.color
            strokeColor: "transparent"
            startX: 4 * root.s + person.dx; startY: 20 * root.s
            PathQuad { x: 20 * root.s + person.dx; y: 20 * root.s; controlX: 12 * root.s + person.dx; controlY: 7 * root.s }
            PathLine { x: 4 * root.s + person.dx; y: 20 * root.s }
        }
        ShapePath {
            strokeColor: root.kind === "personAdd" ? root.color : "transparent"
            strokeWidth: 2 * root.s
            fillColor: "transparent"
            startX: 20 * root.s; startY: 6 * root.s
            PathLine { x: 20 * root.s; y: 14 * root.s }
            PathMove { x: 16 * root.s; y: 10 * root.s }
            PathLine { x: 24 * root.s; y: 10 * root.s }
        }
    }
}
