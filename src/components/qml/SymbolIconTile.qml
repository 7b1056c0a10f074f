import QtQuick
import VelbraZevi

// A symbol in the primary colour on a faint circle of the side given.
Rectangle {
    property string symbol: ""
    property real side: 32

    objectName: "symbolIconTile"
    implicitWidth: side
    implicitHeight: side
    radius: side / 2
    color: Appearance.subtleFill

    SymbolIcon {
        anchors.centerIn: parent
        symbol: parent.symbol
        size: 14
        color: Appearance.primaryTextColor
    }
}
