import QtQuick
import Orbel
import Orbel.Core

// The header box of one task board column.
Item {
    id: root

    property string title: ""
    // The cards the column shows (all of them, or those the filter matches).
    property int count: 0

    height: Sizes.screenHeight * 0.03

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 8
        color: Theme.accent
    }
    BoxShadow {
        anchors.fill: box
        cornerRadius: box.radius
        blur: 4
        verticalOffset: 2
        color: "#33000000"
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
    // The number of cards shown, at the header's end; the title stays centred.
    Rectangle {
        objectName: "statusContainerCount"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        height: Math.max(14, parent.height - 8)
        width: Math.max(height, countText.implicitWidth + 12)
        radius: height / 2
        color: "#33FFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: root.count === 1 ? root.title + ": 1 task" : root.title + ": " + root.count + " tasks"
        Text {
            id: countText
            anchors.centerIn: parent
            text: String(root.count)
            textFormat: Text.PlainText
            color: "white"
            font.family: Fonts.family("Montserrat", 700, Fonts.revision)
            font.weight: 700
            font.pixelSize: Math.max(10, Math.min(14, parent.height - 4))
            Accessible.ignored: true
        }
    }
}
