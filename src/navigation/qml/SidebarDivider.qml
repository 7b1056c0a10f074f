import QtQuick
import VelbraZevi

// The sidebar's hairline: clear, white, clear from leading to trailing edge.
GradientRect {
    implicitHeight: 1
    height: 1
    fillAxis: GradientRect.Horizontal
    fillColors: [Qt.rgba(1, 1, 1, 0), Qt.rgba(1, 1, 1, Appearance.isLight ? 0.5 : 0.22), Qt.rgba(1, 1, 1, 0)]
}
