import QtQuick

// The cursor of a text field or text box (its cursorDelegate): a bar two pixels wide in the
// selection colour, shown while the field has the focus and nothing is selected, blinking at
// the system's rate and held on while it moves.
Rectangle {
    id: cursor

    // The TextInput or TextEdit that made it; the two share no type that has these properties.
    readonly property var field: parent
    // The system's blink rate (typed loosely: Qt 6.4's qmllint does not know its type).
    readonly property var hints: Qt.styleHints
    readonly property bool editing: field !== null && field.activeFocus && !field.readOnly

    width: 2
    color: Theme.selection
    visible: editing && field.selectionStart === field.selectionEnd

    Connections {
        target: cursor.field
        function onCursorPositionChanged() {
            cursor.opacity = 1
            blink.restart()
        }
    }

    Timer {
        id: blink
        running: cursor.editing && interval !== 0
        repeat: true
        interval: cursor.hints.cursorFlashTime / 2
        onTriggered: cursor.opacity = cursor.opacity === 0 ? 1 : 0
        onRunningChanged: cursor.opacity = 1
    }
}
