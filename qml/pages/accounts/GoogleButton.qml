import QtQuick
import Orbel
import QtQuick.Controls
import Qt5Compat.GraphicalEffects

// "Sign in with Google": a white box with a light shadow holding the Google logo and the label.
AbstractButton {
    id: root

    readonly property string label: "Sign in with Google"

    width: Sizes.screenWidth * (Sizes.screenWidth >= 1200 ? 0.25 : 0.50)
    height: Sizes.screenHeight * 0.06
    text: label
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    background: Item {
        Rectangle {
            id: box
            anchors.fill: parent
            radius: 2
            color: root.down ? "#F0F0F0" : "white"
            border.width: root.visualFocus ? 2 : 0
            border.color: "#958890"
        }
        DropShadow {
            anchors.fill: box
            source: box
            horizontalOffset: 0
            verticalOffset: 1
            radius: 2
            samples: 5
            color: "#3D000000"
            transparentBorder: true
            visible: GraphicsInfo.api !== GraphicsInfo.Software
            z: -1
        }
    }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 20
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/assets/svgs/google-icon.svg"
                height: root.height * 0.5
                width: height
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }
            Txt {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - root.height * 0.5 - 40)
                text: root.label
                size: 22
                maxLines: 1
                Accessible.ignored: true
            }
        }
    }

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (enabled) clicked()
}
