import QtQuick
import VelbraZevi

// The 48-point spinner of the loading covers: a faint track and an arc with a
// gradient that turns once every 0.9 s while it is on screen.
Item {
    id: root
    objectName: "premiumLoader"
    property bool light: Appearance.isLight

    implicitWidth: 48
    implicitHeight: 48

    Canvas {
        id: track
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = 4
            ctx.strokeStyle = root.light ? Qt.rgba(0, 0, 0, 0.06) : Qt.rgba(1, 1, 1, 0.08)
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - 2, 0, 2 * Math.PI)
            ctx.stroke()
        }
        Connections {
            target: root
            function onLightChanged() { track.requestPaint() }
        }
    }

    Canvas {
        id: arc
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const c = Qt.rgba(0.3, 0.55, 1.0, 1)
            const gradient = ctx.createConicalGradient(width / 2, height / 2, 0)
            gradient.addColorStop(0, Qt.rgba(0.48, 0.3, 0.98, 1))
            gradient.addColorStop(0.34, c)
            gradient.addColorStop(0.67, Qt.rgba(c.r, c.g, c.b, 0.4))
            gradient.addColorStop(1, Qt.rgba(c.r, c.g, c.b, 0))
            ctx.lineWidth = 4
            ctx.lineCap = "round"
            ctx.strokeStyle = gradient
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - 2, 0, 1.5 * Math.PI)
            ctx.stroke()
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
