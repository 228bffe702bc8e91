import QtQuick
import Orbel
import QtQuick.Controls

// The sign-in screen's buttons: filled in the accent colour with a white label, or outlined in
// the accent colour with a label in the default text colour.
AbstractButton {
    id: root

    property string label: ""
    property bool filled: true

    width: Sizes.screenWidth * (Sizes.screenWidth >= 1200 ? 0.07 : 0.20)
    height: Sizes.screenHeight * 0.05
    text: label
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        color: root.filled ? (root.down ? Qt.darker("#958890", 1.15) : "#958890") : (root.down ? "#1A958890" : "transparent")
        border.width: root.filled ? (root.visualFocus ? 2 : 0) : (root.visualFocus ? 2 : 1)
        border.color: root.filled ? "white" : "#958890"
    }
    contentItem: Item {
        Txt {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            text: root.label
            size: 14
            fontColor: root.filled ? "white" : "#707070"
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
    }

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (enabled) clicked()
}
