import QtQuick
import Orbel.Core

// The soft drop shadow of a rounded box, placed where the box is (anchors.fill: box) and beneath
// it: the box's outline blurred over `blur` pixels on each side (a Gaussian blur of deviation
// (blur + 1) / 3.3333 over 2 * blur + 1 samples), in `color`, moved by the offsets. Drawn from the
// nine-part picture that every box of the same corner, blur and colour shares (a box too small for
// the parts gets a picture of its own size), instead of blurring the box into layers of its own.
// The software renderer draws no blurred shadow, so there nothing is built.
Item {
    id: boxShadow

    property real cornerRadius: 0
    property int blur: 0
    property color color: "black"
    property real horizontalOffset: 0
    property real verticalOffset: 0
    // Whether the picture is made: wherever the renderer draws blurred shadows.
    property bool drawn: GraphicsInfo.api !== GraphicsInfo.Software

    Loader {
        id: picture
        objectName: "boxShadowPicture"
        // The picture's address and its borders (across the width, across the height).
        readonly property url address: active ? Shadows.sourceForBox(boxShadow.cornerRadius, boxShadow.blur,
                                                                     boxShadow.color, boxShadow.width,
                                                                     boxShadow.height)
                                              : ""
        readonly property size borders: active ? Shadows.bordersForBox(boxShadow.cornerRadius, boxShadow.blur,
                                                                        boxShadow.width, boxShadow.height)
                                               : Qt.size(0, 0)
        x: Math.round(boxShadow.horizontalOffset) - boxShadow.blur
        y: Math.round(boxShadow.verticalOffset) - boxShadow.blur
        width: boxShadow.width + 2 * boxShadow.blur
        height: boxShadow.height + 2 * boxShadow.blur
        active: boxShadow.drawn && boxShadow.visible && boxShadow.width > 0 && boxShadow.height > 0
        // Qt 6.4's qmllint reports a component's use of the ids of its own file as unqualified
        // access.
        // qmllint disable unqualified
        sourceComponent: BorderImage {
            source: picture.address
            border {
                left: picture.borders.width
                right: picture.borders.width
                top: picture.borders.height
                bottom: picture.borders.height
            }
        }
        // qmllint enable unqualified
    }
}
