pragma Singleton
import QtQuick
import Orbel.Core

// The logical screen size that the responsive width layer reports; every size in the screens
// derives from these two.
QtObject {
    property real screenWidth: 1280
    property real screenHeight: 800
    // Desktop layouts start at this logical width.
    readonly property bool isDesktop: ShellRules.isDesktop(screenWidth)
}
