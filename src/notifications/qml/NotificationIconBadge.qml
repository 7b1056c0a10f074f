import QtQuick
import VelbraZevi

// The round badge of an item: its symbol in its severity's tint.
Rectangle {
    id: root
    required property string symbol
    required property color tint

    implicitWidth: 36
    implicitHeight: 36
    radius: 18
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.18)

    SymbolIcon {
        anchors.centerIn: parent
        symbol: root.symbol
        size: 14
        color: root.tint
    }
}
