import QtQuick
import Orbel.Core

// One day cell of the day header row that shows its day of the month (only Mondays get one).
Item {
    id: cell

    property string day: ""
    property int numberSize: 8

    Text {
        anchors.centerIn: parent
        text: cell.day
        textFormat: Text.PlainText
        color: "white"
        font.family: Fonts.family("Comfortaa", 600, Fonts.revision)
        font.weight: 600
        font.pixelSize: cell.numberSize
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
