import QtQuick
import VelbraZevi

// A filled clear cross in the desktop's secondary label colour.
SymbolIcon {
    objectName: "xmarkIconSecondary"
    symbol: "xmark.circle.fill"
    size: 20
    color: Appearance.adaptiveColor(0.5, 0.55)
}
