import QtQuick
import QtQuick.Controls
import VelbraZevi

// An action of the popup: a symbol and a title (or the symbol alone) on a
// faint rounded card, reachable with Tab and ringed while it has the focus.
AbstractButton {
    id: control
    property string symbol: ""
    property bool iconOnly: false
    objectName: "stockActionButton"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: row.implicitWidth + (iconOnly ? 24 : 28)
    implicitHeight: Math.max(row.implicitHeight, 20) + 20
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    background: Rectangle {
        radius: 14
        color: control.hovered ? Appearance.adaptiveColor(0.09, 0.11) : Appearance.subtleFill
        DropdownFocusFrame { shown: control.visualFocus; cornerRadius: 14 }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.symbol.length > 0
                symbol: control.symbol
                size: control.iconOnly ? 14 : 13
                color: Appearance.primaryTextColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: !control.iconOnly
                text: control.text
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Appearance.primaryTextColor
            }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
