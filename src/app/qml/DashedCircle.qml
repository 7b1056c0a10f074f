import QtQuick
import QtQuick.Shapes

// A dashed ring drawn inside the item's edge: dashes of 6 points, gaps of 4.
Shape {
    id: root
    property color color: "white"
    property real lineWidth: 1.5

    antialiasing: true
    ShapePath {
        strokeColor: root.color
        strokeWidth: root.lineWidth
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        dashPattern: [6 / root.lineWidth, 4 / root.lineWidth]
        PathAngleArc {
            centerX: root.width / 2
            centerY: root.height / 2
            radiusX: root.width / 2 - root.lineWidth / 2
            radiusY: root.height / 2 - root.lineWidth / 2
            startAngle: -90
            sweepAngle: 360
        }
    }
}
