import QtQuick
import Qt5Compat.GraphicalEffects

// A bold line of text painted with a horizontal gradient.
Item {
    id: root
    property string text: ""
    property real pixelSize: 22
    property color startColor: Qt.rgba(0.55, 0.7, 1, 1)
    property color endColor: Qt.rgba(0.65, 0.45, 1, 1)

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        text: root.text
        font.pixelSize: root.pixelSize
        font.weight: Font.Bold
        visible: false
    }
    LinearGradient {
        anchors.fill: label
        source: label
        start: Qt.point(0, 0)
        end: Qt.point(label.width, 0)
        gradient: Gradient {
            GradientStop { position: 0; color: root.startColor }
            GradientStop { position: 1; color: root.endColor }
        }
    }
}
