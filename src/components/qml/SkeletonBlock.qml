import QtQuick
import VelbraZevi

// A grey rounded block standing in for content while it loads, with its own
// sweeping highlight. Size it like the content it replaces; in a layout, use
// Layout.fillWidth for a block as wide as offered.
Item {
    id: root
    property real cornerRadius: 7
    property real phase: -0.6
    readonly property bool light: Appearance.isLight

    objectName: "skeletonBlock"
    implicitHeight: 28

    GradientRect {
        anchors.fill: parent
        radius: root.cornerRadius
        fillColors: [root.light ? Qt.rgba(0, 0, 0, 0.055) : Qt.rgba(1, 1, 1, 0.08)]
    }
    GradientRect {
        anchors.fill: parent
        radius: root.cornerRadius
        fillAxis: GradientRect.Custom
        sharesPicture: false
        startPoint: Qt.point(root.phase, 0.5)
        endPoint: Qt.point(root.phase + 0.6, 0.5)
        fillColors: [Qt.rgba(1, 1, 1, 0), Qt.rgba(1, 1, 1, root.light ? 0.75 : 0.18), Qt.rgba(1, 1, 1, 0)]
    }

    NumberAnimation on phase {
        from: -0.6
        to: 1.2
        duration: 1400
        loops: Animation.Infinite
        running: root.visible
    }
}
