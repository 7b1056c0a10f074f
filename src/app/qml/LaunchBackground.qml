import QtQuick
import VelbraZevi

// The launch screen's background, from the top-leading to the bottom-trailing corner.
GradientRect {
    property bool dark: true
    fillAxis: GradientRect.Diagonal
    fillColors: dark ? [Qt.rgba(0.07, 0.07, 0.09, 1), Qt.rgba(0.12, 0.12, 0.15, 1)]
                     : [Qt.rgba(0.955, 0.965, 0.985, 1), Qt.rgba(0.905, 0.925, 0.97, 1)]
}
