import QtQuick
import VelbraZevi

// A chip of a symbol and a short text on a faint capsule (document counters,
// purchase rows).
Rectangle {
    id: root
    property string symbol: ""
    property string text: ""

    objectName: "cardIconLabel"
    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: Appearance.subtleFill

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.symbol
            size: 12
            color: Appearance.primaryTextColor
            opacity: 0.8
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Appearance.primaryTextColor
            opacity: 0.8
        }
    }
}
