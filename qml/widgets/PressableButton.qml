import QtQuick
import QtQuick.Controls

// The behaviour every button of ours shares: keyboard focus, Return and Enter press it, and
// assistive tools see a named button they can press. Subclasses draw background and content.
AbstractButton {
    id: root

    property string label: ""

    text: label
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (enabled) clicked()
}
