import QtQuick
import Orbel

// A project tile: the project's title on the accent colour. On the home screen (`fadesUntilHovered`)
// it is half transparent until the pointer is over it; in the grid it is opaque with a shadow and
// its title may take two lines, shrinking to fit them. Under the pointer a project tile shows
// its whole title as a tooltip; assistive tools read the whole title as its name.
PressableButton {
    id: tile
    objectName: "projectTile"

    property string title: ""
    property bool fadesUntilHovered: true
    property bool hasShadow: false
    // 1 on the home screen; 2 in the grid, where the title shrinks as far as 12 to fit them.
    property int titleLines: 1
    property bool showsTitleTip: true

    HoverTip {
        objectName: "projectTileTip"
        target: tile
        wanted: tile.showsTitleTip && tile.hovered && tile.title !== ""
        delay: 500
        text: tile.title
        // Qt 6.4's qmllint reports a component's use of its file's ids as unqualified access.
        // qmllint disable unqualified
        content: Txt {
            width: Math.min(implicitWidth, 400)
            text: tile.title
            size: 14
            minFontSize: 14
            maxLines: 4
        }
        // qmllint enable unqualified
    }

    label: title

    background: Item {
        BoxShadow {
            anchors.fill: fill
            cornerRadius: fill.radius
            blur: 9
            verticalOffset: 3
            color: "#3B000000"
            visible: tile.hasShadow
        }
        Rectangle {
            id: fill
            objectName: "projectTileFill"
            anchors.fill: parent
            radius: 12
            color: tile.fadesUntilHovered && !tile.hovered ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.5)
                                                           : Theme.accent
            border.width: tile.visualFocus ? 2 : 0
            border.color: "white"
        }
    }
    contentItem: Item {
        Txt {
            objectName: "projectTileTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 16)
            text: tile.title
            size: 30
            maxLines: tile.titleLines
            minFontSize: tile.titleLines > 1 ? 12 : 24
            keepsWords: tile.titleLines > 1
            letterSpacing: 2
            overflow: "ellipsis"
            fontColor: "white"
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
    }
}
