import QtQuick
import VelbraZevi

// The soft shadow of a rounded shape: place it under the shape, filling it.
Item {
    id: root
    property real cornerRadius: 0
    property real blur: 10
    property real offsetX: 0
    property real offsetY: 0
    property color color: Qt.rgba(0, 0, 0, 0.2)

    SoftShadow {
        x: -root.blur + root.offsetX
        y: -root.blur + root.offsetY
        width: root.width + 2 * root.blur
        height: root.height + 2 * root.blur
        cornerRadius: root.cornerRadius
        blurRadius: root.blur
        color: root.color
        visible: root.color.a > 0
    }
}
