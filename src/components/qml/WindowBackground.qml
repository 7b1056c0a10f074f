import QtQuick
import VelbraZevi

// The background of the main window and of the sheets: a gradient from the
// top-leading to the bottom-trailing corner that follows the appearance.
GradientRect {
    fillAxis: GradientRect.Diagonal
    fillColors: [Appearance.windowGradientStart, Appearance.windowGradientEnd]
}
