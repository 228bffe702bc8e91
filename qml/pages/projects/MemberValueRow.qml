import QtQuick
import Orbel

// "Project Lead:" and the name stored for it: side by side when `wide`, else the label above.
Item {
    id: row

    property string label: ""
    property string value: ""
    property string valueName: ""
    property bool wide: true

    width: parent ? parent.width : 0
    height: wide ? Math.max(labelText.height, valueText.height) : labelText.height + valueText.height

    Txt {
        id: labelText
        width: row.wide ? Math.min(implicitWidth, row.width * 0.5) : Math.min(implicitWidth, row.width)
        text: row.label
        size: 30
        minFontSize: 18
        maxLines: 1
    }
    Txt {
        id: valueText
        objectName: row.valueName
        x: row.wide ? labelText.width + Sizes.screenWidth * 0.04 : 0
        y: row.wide ? 0 : labelText.height
        width: Math.min(implicitWidth, row.width - x)
        text: row.value
        size: 30
        minFontSize: 18
        maxLines: 1
    }
}
