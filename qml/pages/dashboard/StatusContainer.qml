import QtQuick
import Qt5Compat.GraphicalEffects
import Orbel

// The header box of one task board column.
Item {
    id: root

    property string title: ""

    height: Sizes.screenHeight * 0.03

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 8
        color: Theme.accent
    }
    DropShadow {
        anchors.fill: box
        source: box
        verticalOffset: 2
        radius: 4
        samples: 9
        color: "#33000000"
        transparentBorder: true
        visible: GraphicsInfo.api !== GraphicsInfo.Software
        z: -1
    }
    Txt {
        objectName: "statusContainerTitle"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 8)
        text: root.title
        size: 18
        font: "comfortaa"
        fontWeight: 700
        fontColor: "white"
        maxLines: 1
        horizontalAlignment: Text.AlignHCenter
    }
}
