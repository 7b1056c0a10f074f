import QtQuick
import QtQuick.Controls
import VelbraZevi

// A single choice among records, drawn like the other fields of the sheets.
ComboBox {
    id: box
    implicitHeight: 36
    font.pixelSize: 13
    background: Rectangle {
        radius: 10
        color: Appearance.subtleFill
        border.width: box.visualFocus ? 2 : 1
        border.color: box.visualFocus ? Appearance.accentColor : Appearance.adaptiveColor(0.08, 0.1)
    }
    contentItem: Text {
        leftPadding: 12
        rightPadding: box.indicator ? box.indicator.width : 0
        verticalAlignment: Text.AlignVCenter
        text: box.displayText
        textFormat: Text.PlainText
        font: box.font
        color: Appearance.primaryTextColor
        elide: Text.ElideRight
    }
    indicator: SymbolIcon {
        x: box.width - width - 12
        y: (box.height - height) / 2
        symbol: "chevron.down"; size: 10
        color: Appearance.secondaryTextColor
    }
    popup.background: Rectangle {
        radius: 10
        color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
        border.width: 1
        border.color: Appearance.adaptiveColor(0.08, 0.1)
    }
    delegate: ItemDelegate {
        required property var modelData
        required property int index
        width: box.width
        highlighted: box.highlightedIndex === index
        contentItem: Text {
            // A list of texts, or of records read through the text role.
            text: {
                const value = box.textRole && modelData !== null && typeof modelData === "object"
                              ? modelData[box.textRole] : modelData
                return value === undefined || value === null ? "" : String(value)
            }
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Appearance.primaryTextColor
            elide: Text.ElideRight
        }
        background: Rectangle { color: parent.highlighted ? Appearance.subtleFill : "transparent" }
    }
}
