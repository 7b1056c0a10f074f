import QtQuick
import VelbraZevi

// One still rounded rectangle on a white page, of a look and size set by the test.
Rectangle {
    id: root
    color: "white"

    property real cardX: 20
    property real cardY: 20
    property real cardWidth: 300
    property real cardHeight: 120
    property real corner: 0
    property var fill: []
    property int fillAxis: GradientRect.Diagonal
    property point startPoint: Qt.point(0, 0)
    property point endPoint: Qt.point(1, 1)
    property var border: []
    property int borderAxis: GradientRect.Diagonal
    property real borderWidth: 0

    GradientRect {
        objectName: "card"
        x: root.cardX; y: root.cardY; width: root.cardWidth; height: root.cardHeight
        radius: root.corner
        fillColors: root.fill
        fillAxis: root.fillAxis
        startPoint: root.startPoint
        endPoint: root.endPoint
        borderColors: root.border
        borderAxis: root.borderAxis
        borderWidth: root.borderWidth
    }
}
