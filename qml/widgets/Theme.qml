pragma Singleton
import QtQuick

// The recurring colours and radii of every screen, in one place.
QtObject {
    readonly property color pageBackground: "#736879"
    readonly property color accent: "#958890"
    readonly property color text: "#707070"
    readonly property color white: "#ffffff"
    readonly property color errorBackground: "#ffcdd2"
    // Text that warns: a passed end date, a link that will not open (Material red 700).
    readonly property color alert: "#d32f2f"
    // The focus ring: an outer line that shows on light surfaces and an inner one for dark ones.
    readonly property color focusRing: pageBackground
    readonly property color focusRingInner: white
    // What is typed into a field, its selection and its cursor: as the stock controls draw them
    // (Material, light, blue accent), so that our own fields and the stock ones look alike.
    readonly property color typedText: "#dd000000"
    readonly property color selection: "#2196f3"
    readonly property color selectedText: white
    readonly property int typedTextSize: 16
    readonly property real radius: 10
    readonly property real smallRadius: 5
}
