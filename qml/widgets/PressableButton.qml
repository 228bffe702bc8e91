import QtQuick
import Orbel.Core

// The behaviour every button of ours shares: keyboard focus, Return and Enter press it, and
// assistive tools see a named button they can press. Subclasses draw background and content.
// ButtonBase (button_base.h) gives the pointer, Space, focus and hover behaviour.
ButtonBase {
    id: root

    property string label: ""

    text: label
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // As large as the background, or as the content with its padding; a subclass may give its own.
    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            (contentItem ? contentItem.implicitWidth : 0) + 2 * padding)
    implicitHeight: Math.max(background ? background.implicitHeight : 0,
                             (contentItem ? contentItem.implicitHeight : 0) + 2 * padding)

    Keys.onReturnPressed: if (root.enabled) root.clicked()
    Keys.onEnterPressed: if (root.enabled) root.clicked()

    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: if (root.enabled) root.clicked()
}
