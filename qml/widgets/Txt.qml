import QtQuick
import Orbel.Core

// The shared text element. Montserrat, or Comfortaa whenever `font` is given at all (whatever
// its value, "" included). Drawn at the largest size from `size` down to `minFontSize` at which
// it fits its width (and `maxHeight`, when that is set) within `maxLines`; at the smallest size
// `overflow` decides what shows. Without a width of its own it takes the width of the text at
// `size` on one line, but never more than its parent gives it, and wraps inside that; inside a
// positioner (which takes its width from its children) it keeps its own width. No text shows
// more than a few thousand characters (see text_fit.h): a longer one ends in an ellipsis.
Item {
    id: root

    property real size: 14
    property string text: ""
    // Left undefined for Montserrat; any value chooses Comfortaa.
    property var font: undefined
    property color fontColor: Theme.text
    property int fontWeight: 600
    property real letterSpacing: 0
    property int maxLines: ShellRules.defaultMaxLines(width)
    property real minFontSize: size - 5
    // "ellipsis", "visible", "clip" or "fade"
    property string overflow: usesComfortaa ? "visible" : "ellipsis"
    // The height the text has to fit as well; negative leaves it unbounded.
    property real maxHeight: -1
    // A label: lines break between words only. A word too wide for the room at the smallest
    // size is not cut in two: the text then shows on one line that `overflow` ends.
    property bool keepsWords: false

    property alias horizontalAlignment: label.horizontalAlignment
    property alias verticalAlignment: label.verticalAlignment

    readonly property bool usesComfortaa: font !== undefined
    readonly property string family: Fonts.family(usesComfortaa ? "Comfortaa" : "Montserrat", fontWeight,
                                                  Fonts.revision)
    readonly property var fit: ShellRules.fitText(family, fontWeight, letterSpacing, text, width,
                                                  maxHeight, maxLines, size, minFontSize, overflow === "visible",
                                                  keepsWords)
    readonly property real fontSize: fit.size
    readonly property bool fits: fit.fits
    // Aliases, not bindings: reading the label's content height loads a face for whatever size
    // it holds at that moment, and while the item is being built that is not yet the final one.
    readonly property alias lineCount: label.lineCount
    readonly property alias truncated: label.truncated
    readonly property alias contentHeight: label.contentHeight
    readonly property bool fades: overflow === "fade" && label.truncated
                                  && GraphicsInfo.api !== GraphicsInfo.Software

    readonly property size natural: ShellRules.naturalSize(family, fontWeight, letterSpacing, size, text)
    implicitWidth: Math.ceil(natural.width)
    // A parent of no width yet (a Column or Row sizes itself from its children) gives no bound:
    // bounding by it would leave the text, and so the positioner, at width 0 for good.
    width: parent && parent.width > 0 ? Math.min(implicitWidth, parent.width) : implicitWidth
    implicitHeight: label.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: label
        objectName: "txtLabel"
        width: root.width
        height: Math.max(root.height, implicitHeight)
        // Only the lines it can show: a stored text of any length costs what a screenful costs.
        text: root.fit.shownText
        textFormat: Text.PlainText
        color: root.fontColor
        font.family: root.family
        font.weight: root.fontWeight
        font.letterSpacing: root.letterSpacing
        font.pixelSize: Math.max(1, Math.round(root.fontSize))
        wrapMode: !root.keepsWords ? Text.WrapAtWordBoundaryOrAnywhere : root.fits ? Text.WordWrap : Text.NoWrap
        // maxLines, the most lines any text shows when its overflow is visible, or fewer where
        // those would run past the most characters any text shows.
        maximumLineCount: root.fit.shownLines
        elide: root.overflow === "ellipsis" || (root.overflow === "visible" && root.fit.cut) ? Text.ElideRight
                                                                                              : Text.ElideNone
        clip: root.overflow === "clip" || (root.overflow === "fade" && !root.fades)
        Accessible.ignored: true

        layer.enabled: root.fades
        layer.effect: root.fades ? Qt.createComponent("TextFade.qml") : null
    }
}
