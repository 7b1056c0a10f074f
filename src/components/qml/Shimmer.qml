import QtQuick
import VelbraZevi

// A band of light sweeping over a card while the session's data is loading.
// Put it last in the card, filling it: Shimmer { isActive: !contentView.isDataLoaded }
Item {
    id: root
    property bool isActive: false
    property real phase: -1

    objectName: "shimmer"
    anchors.fill: parent
    visible: isActive
    clip: true

    GradientRect {
        width: root.width * 2
        height: root.height
        x: 2 * root.width * root.phase
        fillAxis: GradientRect.Horizontal
        fillColors: [Qt.rgba(1, 1, 1, 0), Qt.rgba(1, 1, 1, 0.18), Qt.rgba(1, 1, 1, 0)]
    }

    NumberAnimation on phase {
        from: -1
        to: 1
        duration: 1200
        loops: Animation.Infinite
        running: root.isActive
    }
}
