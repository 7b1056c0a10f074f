import QtQuick
import QtQuick.Shapes

// A small circular progress indicator.
Item {
    id: root
    property color color: "white"
    property real size: 16
    property bool running: visible

    implicitWidth: size
    implicitHeight: size

    Shape {
        id: arc
        anchors.fill: parent
        antialiasing: true
        readonly property real stroke: Math.max(1.5, root.size / 9)
        ShapePath {
            strokeColor: root.color
            strokeWidth: arc.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: root.size / 2 - arc.stroke
                radiusY: root.size / 2 - arc.stroke
                startAngle: 0
                sweepAngle: 280
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.running
        }
    }
}
