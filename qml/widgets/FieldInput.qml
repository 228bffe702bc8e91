import QtQuick

// The one-line text input of our fields, with what the stock text fields give: selection by
// mouse, Tab focus, the stock selection colours and cursor, the text cursor under the mouse
// pointer and the text centred in its height. The field sets its text colour, font and padding.
TextInput {
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    activeFocusOnTab: true
    selectionColor: Theme.selection
    selectedTextColor: Theme.selectedText
    cursorDelegate: TextCursor {}

    HoverHandler { cursorShape: Qt.IBeamCursor }
}
