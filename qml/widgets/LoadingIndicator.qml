import QtQuick

// A fading-circle spinner: a ring of twelve dots that fade in turn, one cycle every 1200 ms,
// centred in the room it is given.
Item {
    id: root

    property color color: Theme.pageBackground
    property real size: 50
    property int cycleMs: 1200
    property bool running: visible
    // 0..1 through one cycle, driven by the animation below.
    property real phase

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

    // The dots exist only while the spinner shows: a page keeps several hidden until it waits.
    Repeater {
        model: root.visible ? root.dotCount : 0
        // Qt 6.4's qmllint reports a delegate's use of the ids of its own file as unqualified
        // access (from 6.5 a file allows it with "pragma ComponentBehavior: Bound").
        // qmllint disable unqualified
        Item {
            id: slot
            required property int index
            width: root.size
            height: root.size
            rotation: slot.index * 360 / root.dotCount
            Rectangle {
                readonly property real age: ((root.phase - slot.index / root.dotCount) % 1 + 1) % 1
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.size * 0.15
                height: width
                radius: width / 2
                color: root.color
                // Each dot lights when the sweep reaches it and fades over the rest of the cycle.
                opacity: 1 - age
            }
        }
        // qmllint enable unqualified
    }
}
