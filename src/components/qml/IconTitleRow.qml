import QtQuick
import VelbraZevi

// A semibold symbol followed by a semibold title, in the colour given.
Row {
    id: root
    property string symbol: ""
    property string title: ""
    property real symbolSize: 11
    property real titleSize: 12
    property color color: Appearance.primaryTextColor

    objectName: "iconTitleRow"
    spacing: 6

    SymbolIcon {
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.symbol
        size: root.symbolSize
        color: root.color
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: root.titleSize
        font.weight: Font.DemiBold
        color: root.color
    }
}
