import QtQuick
import Orbel.Core
import "../../widgets"

Rectangle {
    objectName: "SplashScreen"
    color: Theme.pageBackground

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 0

        Image {
            objectName: "splashLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            source: SvgImages.source("qrc:/assets/svgs/orbel_logo.svg")
            // The artwork's own size: an image:// source is drawn for the screen's pixel ratio
            // only when its size is given.
            sourceSize.width: 330
            sourceSize.height: 120
            fillMode: Image.PreserveAspectFit
            Accessible.role: Accessible.Graphic
            Accessible.name: "Orbel"
            // Hidden beneath the pages, the splash leaves the accessibility tree.
            Accessible.ignored: !visible
        }
        Item { width: 1; height: Sizes.screenHeight * 0.02 }
        Txt {
            objectName: "splashSentence"
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            size: 22
            fontColor: "white"
            text: "We manage your project from start to finish"
            Accessible.ignored: !visible
        }
    }
}
