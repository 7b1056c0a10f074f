import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A button of the panel's actions row: the symbol alone or with its title.
AbstractButton {
    id: button
    property string symbol
    property bool iconOnly: false
    text: ""
    property string title
    focusPolicy: Qt.StrongFocus
    Accessible.name: title
    ToolTip.visible: iconOnly && hovered
    ToolTip.text: title
    hoverEnabled: true
    leftPadding: iconOnly ? 12 : 14; rightPadding: leftPadding
    topPadding: 10; bottomPadding: 10
    background: Rectangle {
        radius: 14
        color: Appearance.subtleFill
        border.width: button.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
    }
    implicitWidth: actionRow.implicitWidth + leftPadding + rightPadding
    implicitHeight: actionRow.implicitHeight + topPadding + bottomPadding
    contentItem: Row {
        id: actionRow
        spacing: 8
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: button.symbol; size: 14
            color: Appearance.primaryTextColor
        }
        Text {
            visible: !button.iconOnly
            anchors.verticalCenter: parent.verticalCenter
            text: button.title
            textFormat: Text.PlainText
            font.pixelSize: 13; font.weight: Font.Medium
            color: Appearance.primaryTextColor
        }
    }
}
