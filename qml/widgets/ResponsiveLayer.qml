import QtQuick
import Orbel.Core
import Orbel

// Lays its content out at the logical width of the active breakpoint and scales it to the window.
Rectangle {
    id: layer

    default property alias content: frameItem.data
    readonly property var frame: LayoutRules.frameFor(width, height)

    color: "#F5F5F5"
    clip: true

    Item {
        id: frameItem
        objectName: "responsiveFrame"
        width: layer.frame.logicalWidth
        height: layer.frame.logicalHeight
        x: (layer.width - width) / 2
        y: 0
        transformOrigin: Item.Top
        scale: layer.frame.scale
    }

    Binding { target: Sizes; property: "screenWidth"; value: layer.frame.logicalWidth }
    Binding { target: Sizes; property: "screenHeight"; value: layer.frame.logicalHeight }
}
