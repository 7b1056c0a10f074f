import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// An action of a detail panel: a symbol, with its title unless symbolOnly
// (then the title is its tooltip), on a faint rounded card.
AbstractButton {
    id: root
    property string symbol: ""
    property bool symbolOnly: false
    property color tint: Appearance.primaryTextColor

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text
    ToolTip.visible: symbolOnly && hovered
    ToolTip.text: text
    Keys.onReturnPressed: clicked()
    leftPadding: symbolOnly ? 12 : 14
    rightPadding: symbolOnly ? 12 : 14
    topPadding: 10
    bottomPadding: 10

    background: Rectangle {
        radius: 14
        color: root.hovered ? Appearance.adaptiveColor(0.08, 0.1) : Appearance.subtleFill
        border.width: root.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
    }
    contentItem: RowLayout {
        spacing: 8
        Item {
            implicitWidth: root.symbolOnly ? 20 : icon.implicitWidth
            implicitHeight: 20
            SymbolIcon { id: icon; anchors.centerIn: parent; symbol: root.symbol; size: 14; color: root.tint }
        }
        Text {
            visible: !root.symbolOnly
            text: root.text
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: root.tint
        }
    }
}
