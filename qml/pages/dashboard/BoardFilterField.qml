import QtQuick
import Orbel
import Orbel.Core

// The task board's filter: what is typed narrows all three columns at once (words of a task's
// title, description and phase; "@name" for its pilot or co-pilot). Escape clears it.
Rectangle {
    id: root
    objectName: "boardFilter"

    property alias text: field.text
    readonly property bool typing: field.activeFocus
    readonly property string hint: "Filter tasks (words, @name)"

    function focusField() {
        field.forceActiveFocus()
        field.selectAll()
    }
    function clear() { field.clear() }

    implicitHeight: 36
    implicitWidth: 360
    radius: Theme.radius
    color: "white"
    border.width: field.activeFocus ? 2 : 1
    border.color: field.activeFocus ? Theme.accent : "#1F000000"

    Icon {
        id: glass
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 18
        color: Theme.accent
    }

    FieldInput {
        id: field
        objectName: "boardFilterField"
        anchors.left: glass.right
        anchors.right: clearButton.visible ? clearButton.left : parent.right
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        height: parent.height
        color: Theme.text
        font.family: Fonts.family("Montserrat", 500, Fonts.revision)
        font.weight: 500
        font.pixelSize: 14
        Keys.onEscapePressed: function(event) {
            event.accepted = field.text !== ""
            field.clear()
        }
        Accessible.role: Accessible.EditableText
        Accessible.name: root.hint
        Accessible.description: "Words of a task, or @ and a pilot's or co-pilot's name"
    }

    Text {
        x: field.x
        width: field.width
        height: parent.height
        visible: field.text === "" && field.preeditText === ""
        text: root.hint
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: Theme.accent
        font.family: Fonts.family("Montserrat", 600, Fonts.revision)
        font.weight: 600
        font.letterSpacing: 1
        font.pixelSize: 14
        // The field carries the name.
        Accessible.ignored: true
    }

    IconButton {
        id: clearButton
        objectName: "boardFilterClear"
        visible: field.text !== ""
        anchors.right: parent.right
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        label: "Clear filter"
        iconName: "close"
        iconSize: 16
        iconColor: Theme.text
        shade: "#1F958890"
        onClicked: {
            field.clear()
            field.forceActiveFocus()
        }
    }
}
