import QtQuick
import QtQuick.Shapes

// A dashed outline drawn inside a rounded rectangle: dashes of 5 points, gaps of 4.
Shape {
    id: root
    property color color: "white"
    property real lineWidth: 1.5
    property real radius: 12
    property real dash: 5
    property real gap: 4

    readonly property real inset: lineWidth / 2
    readonly property real r: Math.max(0, Math.min(radius - inset, width / 2 - inset, height / 2 - inset))

    antialiasing: true
    ShapePath {
        strokeColor: root.color
        strokeWidth: root.lineWidth
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        dashPattern: [root.dash / root.lineWidth, root.gap / root.lineWidth]
        startX: root.inset + root.r
        startY: root.inset
        PathLine { x: root.width - root.inset - root.r; y: root.inset }
        PathArc { x: root.width - root.inset; y: root.inset + root.r; radiusX: root.r; radiusY: root.r }
        PathLine { x: root.width - root.inset; y: root.height - root.inset - root.r }
        PathArc { x: root.width - root.inset - root.r; y: root.height - root.inset; radiusX: root.r; radiusY: root.r }
        PathLine { x: root.inset + root.r; y: root.height - root.inset }
        PathArc { x: root.inset; y: root.height - root.inset - root.r; radiusX: root.r; radiusY: root.r }
        PathLine { x: root.inset; y: root.inset + root.r }
        PathArc { x: root.inset + root.r; y: root.inset; radiusX: root.r; radiusY: root.r }
    }
}
