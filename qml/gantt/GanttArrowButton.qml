import QtQuick
import QtQuick.Shapes
import Orbel

// A white arrow of size 50 pointing left; `rotation: 180` turns it to point right.
PressableButton {
    id: button

    implicitWidth: 50
    implicitHeight: 50
    padding: 0
    background: null
    contentItem: Item {
        Shape {
            anchors.centerIn: parent
            width: 24
            height: 24
            // The back arrow at 24 units, scaled to 50.
            scale: 50 / 24
            ShapePath {
                strokeColor: "white"
                strokeWidth: 2
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                joinStyle: ShapePath.MiterJoin
                startX: 20; startY: 12
                PathLine { x: 4; y: 12 }
                PathMove { x: 11; y: 5 }
                PathLine { x: 4; y: 12 }
                PathLine { x: 11; y: 19 }
            }
        }
    }
}
