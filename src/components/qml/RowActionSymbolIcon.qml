import QtQuick
import VelbraZevi

// The label of a small round button of a list row: a symbol on a faint 30-point circle.
Rectangle {
    property string symbol: ""

    objectName: "rowActionSymbolIcon"
    implicitWidth: 30
    implicitHeight: 30
    radius: 15
    color: Appearance.subtleFill

    SymbolIcon {
        anchors.centerIn: parent
        symbol: parent.symbol
        size: 14
        color: Appearance.primaryTextColor
        opacity: 0.85
    }
}
