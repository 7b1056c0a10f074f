import QtQuick
import VelbraZevi

// A filled clear cross in the secondary grey at a given opacity.
SymbolIcon {
    property real iconOpacity: 0.5
    objectName: "xmarkIconFaded"
    symbol: "xmark.circle.fill"
    size: 20
    color: Appearance.secondaryTextColor
    opacity: iconOpacity
}
