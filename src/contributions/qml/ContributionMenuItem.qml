import QtQuick
import QtQuick.Controls
import VelbraZevi

// An entry of a ContributionMenu: its symbol and text, red when destructive.
MenuItem {
    id: item
    property string symbol: ""
    property bool destructive: false
    readonly property color tint: destructive ? Appearance.systemRed : Appearance.primaryTextColor

    implicitHeight: 34
    leftPadding: 12
    rightPadding: 12
    background: Rectangle {
        color: item.highlighted ? Appearance.adaptiveColor(0.06, 0.1) : "transparent"
        radius: 4
    }
    contentItem: Row {
        spacing: 8
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: item.symbol
            size: 13
            color: item.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: item.tint
        }
    }
}
