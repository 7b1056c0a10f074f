import QtQuick
import VelbraZevi

// The label of the action buttons of panels and popups: a symbol and a title,
// or the symbol alone, on a faint rounded card.
Rectangle {
    id: root
    property bool iconOnly: false
    property string symbol: ""
    property string title: ""

    objectName: "pillActionLabel"
    implicitWidth: row.implicitWidth + (iconOnly ? 24 : 28)
    implicitHeight: row.implicitHeight + 20
    radius: 14
    color: Appearance.subtleFill

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Item {
            width: root.iconOnly ? 20 : symbolGlyph.width
            height: root.iconOnly ? 20 : symbolGlyph.height
            anchors.verticalCenter: parent.verticalCenter
            SymbolIcon {
                id: symbolGlyph
                anchors.centerIn: parent
                symbol: root.symbol
                size: root.iconOnly ? 14 : 13
                color: Appearance.primaryTextColor
            }
        }
        Text {
            objectName: "pillActionTitle"
            visible: !root.iconOnly
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Appearance.primaryTextColor
        }
    }
}
