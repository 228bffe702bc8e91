import QtQuick

// A fading-circle spinner: a ring of twelve dots that fade in turn, one cycle every 1200 ms,
// centred in the room it is given.
Item {
    id: root

    property color color: "#736879"
    property real size: 50
    property int cycleMs: 1200
    property bool running: visible
    property real phase: 0

    readonly property int dotCount: 12

    anchors.centerIn: parent
    width: size
    height: size

    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Loading"
    Accessible.description: "Loading"

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: root.cycleMs
        loops: Animation.Infinite
        running: root.running
    }

    Repeater {
        model: root.dotCount
        Item {
            width: root.size
            height: root.size
            rotation: index * 360 / root.dotCount
            Rectangle {
                readonly property real age: ((root.phase - index / root.dotCount) % 1 + 1) % 1
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.size * 0.15
                height: width
                radius: width / 2
                color: root.color
                // Each dot lights when the sweep reaches it and fades over the rest of the cycle.
                opacity: 1 - age
            }
        }
    }
}
