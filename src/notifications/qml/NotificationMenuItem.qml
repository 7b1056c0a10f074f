import QtQuick
import QtQuick.Controls
import VelbraZevi

// An entry of a notification's menu; a section title when not enabled.
MenuItem {
    id: item
    property string symbol: ""
    property bool destructive: false
    readonly property color tint: !enabled ? Appearance.secondaryTextColor
                                           : destructive ? Appearance.systemRed : Appearance.primaryTextColor

    implicitHeight: enabled ? 32 : 26
    leftPadding: 12
    rightPadding: 12
    background: Rectangle {
        color: item.highlighted && item.enabled ? Appearance.adaptiveColor(0.06, 0.1) : "transparent"
        radius: 4
    }
    contentItem: Row {
        spacing: 8
        SymbolIcon {
            visible: item.symbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            symbol: item.symbol
            size: 13
            color: item.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            textFormat: Text.PlainText
            font.pixelSize: item.enabled ? 13 : 11
            font.weight: item.enabled ? Font.Normal : Font.DemiBold
            color: item.tint
        }
    }
}
