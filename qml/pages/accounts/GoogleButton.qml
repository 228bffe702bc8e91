import QtQuick
import Orbel

// "Sign in with Google": a white box with a light shadow holding the Google logo and the label.
PressableButton {
    id: root

    label: "Sign in with Google"
    width: Sizes.screenWidth * (Sizes.isDesktop ? 0.25 : 0.50)
    height: Sizes.screenHeight * 0.06

    background: Rectangle {
        id: box
        radius: 2
        color: root.down ? "#F0F0F0" : Theme.white
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.accent
    }
    // Beneath the box, outside the deferred background.
    BoxShadow {
        anchors.fill: parent
        cornerRadius: box.radius
        blur: 2
        verticalOffset: 1
        color: "#3D000000"
        z: -2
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
            // The default line limit: two lines in narrow room.
            Txt {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - root.height * 0.5 - 40)
                text: root.label
                size: 22
                Accessible.ignored: true
            }
        }
    }
}
