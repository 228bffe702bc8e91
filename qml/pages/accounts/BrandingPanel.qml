import QtQuick
import Orbel

// The wide screens' second half of the sign-in screen: the logo and the product's promise.
Rectangle {
    objectName: "brandingPanel"
    color: Theme.pageBackground

    Column {
        anchors.centerIn: parent
        width: parent.width
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/assets/svgs/orbel_logo.svg"
            fillMode: Image.PreserveAspectFit
            Accessible.role: Accessible.Graphic
            Accessible.name: "Orbel"
        }
        Gap { fraction: 0.02 }
        Txt {
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            size: 22
            fontColor: "white"
            text: "We manage your project from start to finish"
        }
    }
}
