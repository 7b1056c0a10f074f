import QtQuick
import QtQuick.Layouts
import VelbraZevi

// A capsule of the cards and the header: an optional dot or symbol and a text.
Rectangle {
    id: root
    property string text: ""
    property color dotColor: "transparent"
    property string symbol: ""
    property color textColor: Appearance.primaryTextColor
    property color fill: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.08) : Qt.rgba(1, 1, 1, 0.10)
    property int fontSize: 12
    property int fontWeight: Font.Medium
    property real maximumTextWidth: 220

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: fill

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            visible: root.dotColor.a > 0
            Layout.preferredWidth: 8
            Layout.preferredHeight: 8
            radius: 4
            color: root.dotColor
        }
        SymbolIcon {
            visible: root.symbol.length > 0
            symbol: root.symbol
            size: root.fontSize - 1
            color: root.textColor
        }
        Text {
            Layout.maximumWidth: root.maximumTextWidth
            text: root.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: root.fontSize
            font.weight: root.fontWeight
            color: root.textColor
        }
    }
}
