import QtQuick
import VelbraZevi

// A filled plus circle in the accent colour.
SymbolIcon {
    objectName: "plusCircleIcon"
    symbol: "plus.circle.fill"
    size: 18
    color: Appearance.accentColor
}
