import QtQuick
import Orbel.Core

// The month header over a block: the month of the block's first day ("JAN" .. "DEC"), centred
// in the 30-high band with 8 of padding at the start and 1 above and below. The band's
// background is drawn with the page.
Item {
    id: header

    property string month: ""

    height: 30
    clip: true

    Text {
        x: 8
        y: 1
        width: Math.max(0, header.width - 8)
        height: header.height - 2
        text: header.month
        textFormat: Text.PlainText
        color: "white"
        font.family: Fonts.family("Comfortaa", 600, Fonts.revision)
        font.weight: 600
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
