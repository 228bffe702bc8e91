import QtQuick

// The hint of a text field or text area, where and as the style draws its placeholder, but as
// plain text: the style's placeholder would read a stored text as markup.
Text {
    // The TextField or TextArea it stands in; the two share no type that has these properties.
    required property var control

    x: control.leftPadding
    y: control.topPadding
    width: control.width - (control.leftPadding + control.rightPadding)
    height: control.height - (control.topPadding + control.bottomPadding)
    textFormat: Text.PlainText
    font: control.font
    color: control.placeholderTextColor
    horizontalAlignment: control.effectiveHorizontalAlignment
    verticalAlignment: control.verticalAlignment
    elide: Text.ElideRight
    renderType: control.renderType
    visible: !control.length && !control.preeditText
             && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    // The field itself carries the hint as its description.
    Accessible.ignored: true
}
