import QtQuick
import Orbel

// Vertical room between the rows of a box, as a fraction of the screen height.
Item {
    property real fraction: 0
    width: 1
    height: Sizes.screenHeight * fraction
}
