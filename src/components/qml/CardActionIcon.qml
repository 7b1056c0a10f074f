import QtQuick
import VelbraZevi

// A 12-point symbol in the secondary grey, framed 28 × 28, for compact card buttons.
Item {
    property string symbol: ""

    objectName: "cardActionIcon"
    implicitWidth: 28
    implicitHeight: 28

    SymbolIcon {
        anchors.centerIn: parent
        symbol: parent.symbol
        size: 12
        color: Appearance.secondaryTextColor
    }
}
