import QtQuick
import Orbel
import Orbel.Core

// A round gauge filled from below with a gently moving liquid up to `value` (0 to 1), the
// percentage in the middle, rounded up.
Item {
    id: gauge

    property real value: 0
    property real percent: value * 100
    property color fillColor: Theme.accent
    property color backgroundColor: "white"
    property real wavePhase: 0

    readonly property string label: DashboardRules.uploadPercentLabel(percent)

    width: 300
    height: 200
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Upload progress " + label

    NumberAnimation {
        target: gauge
        property: "wavePhase"
        from: 0
        to: Math.PI * 2
        duration: 1600
        loops: Animation.Infinite
        running: gauge.visible
    }

    Canvas {
        id: canvas
        anchors.fill: parent
        renderStrategy: Canvas.Cooperative
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = Math.min(width, height) / 2 - 2
            const cx = width / 2, cy = height / 2
            const level = Math.max(0, Math.min(1, gauge.value))
            ctx.save()
            ctx.beginPath()
            ctx.arc(cx, cy, r, 0, Math.PI * 2)
            ctx.closePath()
            ctx.fillStyle = gauge.backgroundColor
            ctx.fill()
            ctx.clip()
            const surface = cy + r - level * 2 * r
            const amplitude = level > 0 && level < 1 ? Math.min(6, r * 0.06) : 0
            ctx.beginPath()
            ctx.moveTo(cx - r, cy + r)
            for (let x = cx - r; x <= cx + r; x += 4)
                ctx.lineTo(x, surface + amplitude * Math.sin((x - cx) / r * Math.PI * 2 + gauge.wavePhase))
            ctx.lineTo(cx + r, cy + r)
            ctx.closePath()
            ctx.fillStyle = gauge.fillColor
            ctx.fill()
            ctx.restore()
            ctx.beginPath()
            ctx.arc(cx, cy, r, 0, Math.PI * 2)
            ctx.lineWidth = 2
            ctx.strokeStyle = gauge.fillColor
            ctx.stroke()
        }
    }
    onValueChanged: canvas.requestPaint()
    onWavePhaseChanged: canvas.requestPaint()

    Text {
        objectName: "gaugeLabel"
        anchors.centerIn: parent
        text: gauge.label
        textFormat: Text.PlainText
        font.family: Fonts.family("Poppins", 600, Fonts.revision)
        font.weight: 600
        font.pixelSize: 36
        color: gauge.value > 0.55 ? "white" : Theme.accent
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
