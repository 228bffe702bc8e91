import QtQuick
import Orbel

// The frame every box of the sign-in screen sits in, centred in its part: a fifth of the screen
// wide on desktop-wide screens (else half), four fifths of the screen high. Its content is a
// left-aligned column.
Item {
    id: root

    default property alias content: column.data
    property alias background: behind.data

    width: Sizes.screenWidth * (Sizes.isDesktop ? 0.20 : 0.50)
    height: Sizes.screenHeight * 0.80

    Item {
        id: behind
        anchors.fill: parent
    }
    Column {
        id: column
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
    }
}
