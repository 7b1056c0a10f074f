import QtQuick
import VelbraZevi

// The label of a "more" menu, in the secondary grey.
SymbolIcon {
    objectName: "ellipsisMenuIcon"
    symbol: "ellipsis.circle"
    size: 14
    color: Appearance.secondaryTextColor
}
