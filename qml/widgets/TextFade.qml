import QtQuick
import Qt5Compat.GraphicalEffects

// The "fade" overflow of Txt: the last line (or, for one line, the line's end) fades out.
OpacityMask {
    id: fade
    readonly property bool oneLine: source ? source.lineCount <= 1 : true
    readonly property real lineHeight: source && source.lineCount > 0 ? source.contentHeight / source.lineCount : 0

    maskSource: ShaderEffectSource {
        hideSource: true
        sourceItem: Rectangle {
            width: fade.width
            height: fade.height
            gradient: Gradient {
                orientation: fade.oneLine ? Gradient.Horizontal : Gradient.Vertical
                GradientStop { position: 0; color: "white" }
                GradientStop {
                    position: fade.oneLine ? 0.8 : Math.max(0, 1 - fade.lineHeight / Math.max(1, fade.height))
                    color: "white"
                }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }
}
