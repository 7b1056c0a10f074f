import QtQuick
import VelbraZevi

// A bin in the desktop's red at a given opacity.
SymbolIcon {
    property real iconOpacity: 0.8
    objectName: "trashIcon"
    symbol: "trash"
    size: 13
    color: Appearance.systemRed
    opacity: iconOpacity
}
