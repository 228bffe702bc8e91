import QtQuick

// The shared text element. Draws in Montserrat, or Comfortaa when `font` is given.
Text {
    id: root

    property real size: 14
    property string fontName: ""
    property color fontColor: "#707070"
    property int fontWeight: Font.DemiBold
    property real spacing: 0
    property int maxLines: -1
    property real minFontSize: -1

    readonly property bool comfortaa: fontName !== ""

    color: fontColor
    font.family: comfortaa ? "Comfortaa" : "Montserrat"
    font.weight: fontWeight
    font.letterSpacing: spacing
    font.pixelSize: size
    wrapMode: Text.WordWrap
    maximumLineCount: maxLines > 0 ? maxLines : (width < 600 ? 2 : 10)
    elide: comfortaa ? Text.ElideNone : Text.ElideRight

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
