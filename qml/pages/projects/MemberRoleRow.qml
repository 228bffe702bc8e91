import QtQuick
import Orbel

// "Lead:" or "Co-Pilot:" and its name box: side by side when `wide`, else the label above.
Item {
    id: row

    property string label: ""
    property string chosenName: ""
    property string boxName: ""
    property bool wide: true
    property real boxWidth: Sizes.screenWidth * 0.2
    signal pressed()

    width: parent ? parent.width : 0
    height: wide ? Math.max(labelText.height, box.height) : labelText.height + box.height

    Txt {
        id: labelText
        y: row.wide ? (row.height - height) / 2 : 0
        width: row.wide ? Math.min(implicitWidth, row.width * 0.4) : Math.min(implicitWidth, row.width)
        text: row.label
        size: 30
        minFontSize: 18
        maxLines: 1
    }
    MemberNameBox {
        id: box
        objectName: row.boxName
        x: row.wide ? labelText.width + Sizes.screenWidth * 0.04 : 0
        y: row.wide ? (row.height - height) / 2 : labelText.height
        width: row.boxWidth
        height: Sizes.screenHeight * 0.05
        role: row.label
        chosenName: row.chosenName
        onClicked: row.pressed()
    }
}
