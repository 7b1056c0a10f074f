import QtQuick
import VelbraZevi

// A filled clear cross in the secondary grey.
SymbolIcon {
    objectName: "xmarkIconGrey"
    symbol: "xmark.circle.fill"
    size: 16
    color: Appearance.secondaryTextColor
}
