import QtQuick
import VelbraZevi

// The background of the header's action tiles: a blue-to-violet gradient from
// the top-leading corner, in a rounded square with a faint white border inside
// its edge.
GradientRect {
    radius: 12
    fillAxis: GradientRect.Diagonal
    fillColors: [Qt.rgba(0.22, 0.52, 1.0, 1), Qt.rgba(0.48, 0.30, 0.98, 1)]
    borderWidth: 1
    borderColors: [Qt.rgba(1, 1, 1, 0.22)]
}
