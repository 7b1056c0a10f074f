import QtQuick
import QtQuick.Controls
import VelbraZevi

// A round icon button of a row (open, save a copy, delete).
AbstractButton {
    id: button
    property string symbol
    property color symbolColor: Qt.alpha(Appearance.primaryTextColor, 0.85)
    property string title
    focusPolicy: Qt.StrongFocus
    Accessible.name: title
    hoverEnabled: true
    ToolTip.visible: hovered && title !== ""
    ToolTip.text: title
    implicitWidth: 30; implicitHeight: 30
    background: Rectangle {
        radius: width / 2
        color: Appearance.subtleFill
        border.width: button.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
    }
    contentItem: Item {
        SymbolIcon { anchors.centerIn: parent; symbol: button.symbol; size: 14; color: button.symbolColor }
    }
}
