import QtQuick
import Orbel

// One row of the task forms: a label and a white input box. Wide: the label on one line in a
// box 10% of the window wide, a 4% gap, the box 20% wide. Narrow: the label above a box 40% wide.
Item {
    id: row

    property string label: ""
    property bool wide: true
    property real boxHeight: Sizes.screenHeight * 0.05
    default property alias content: box.data

    implicitWidth: wide ? Sizes.screenWidth * (0.10 + 0.04 + 0.20) : Sizes.screenWidth * 0.40
    implicitHeight: wide ? Math.max(labelText.height, box.height) : labelText.height + 4 + box.height
    width: implicitWidth
    height: implicitHeight

    Txt {
        id: labelText
        width: row.wide ? Sizes.screenWidth * 0.10 : Sizes.screenWidth * 0.40
        y: row.wide ? (row.height - height) / 2 : 0
        text: row.label
        size: 30
        minFontSize: 18
        maxLines: row.wide ? 1 : 2
        keepsWords: true
    }

    Rectangle {
        id: box
        x: row.wide ? Sizes.screenWidth * 0.14 : 0
        y: row.wide ? (row.height - height) / 2 : labelText.height + 4
        width: row.wide ? Sizes.screenWidth * 0.20 : Sizes.screenWidth * 0.40
        height: row.boxHeight
        radius: 10
        color: "white"
    }
    BoxShadow {
        anchors.fill: box
        cornerRadius: box.radius
        blur: 6
        verticalOffset: 3
        color: "#29000000"
        z: -1
    }
}
