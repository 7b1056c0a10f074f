import QtQuick
import VelbraZevi

// A band of light sweeping over a card while the session's data is loading.
// Put it last in the card, filling it: Shimmer { isActive: !contentView.isDataLoaded }
// The band is clipped to the card's rectangle, rounded by cornerRadius.
Item {
    id: root
    property bool isActive: false
    property real phase: -1
    property real cornerRadius: 0

    objectName: "shimmer"
    anchors.fill: parent
    visible: isActive

    // A gradient twice as wide as the card, its leading edge moved by 2 × width × phase.
    // Made only while it sweeps: a card keeps no picture of a band it no longer shows.
    Loader {
        anchors.fill: parent
        active: root.isActive
        sourceComponent: GradientRect {
            radius: root.cornerRadius
            fillAxis: GradientRect.Custom
            sharesPicture: false
            startPoint: Qt.point(2 * root.phase, 0)
            endPoint: Qt.point(2 * root.phase + 2, 0)
            fillColors: [Qt.rgba(1, 1, 1, 0), Qt.rgba(1, 1, 1, 0.18), Qt.rgba(1, 1, 1, 0)]
        }
    }

    NumberAnimation on phase {
        from: -1
        to: 1
        duration: 1200
        loops: Animation.Infinite
        running: root.isActive
    }
}
