import QtQuick
import Orbel.Core

// The label of one event row: its text in upper case, centred, on the row's gradient.
Rectangle {
    id: label

    property string text: ""
    property color from: "white"
    property color to: "white"

    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: label.from }
        GradientStop { position: 1; color: label.to }
    }
    clip: true

    Text {
        anchors.fill: parent
        anchors.margins: 8
        text: label.text
        textFormat: Text.PlainText
        color: "white"
        font.family: Fonts.family("Comfortaa", 600, Fonts.revision)
        font.weight: 600
        font.pixelSize: 12
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
