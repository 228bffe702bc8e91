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

    Keys.onReturnPressed: if (root.enabled) root.clicked()
    Keys.onEnterPressed: if (root.enabled) root.clicked()

    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: if (root.enabled) root.clicked()
}
