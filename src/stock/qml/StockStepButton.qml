import QtQuick
import QtQuick.Controls
import VelbraZevi

// A round minus or plus button of the quantity stepper.
AbstractButton {
    id: control
    property string symbol: ""
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: 26
    implicitHeight: 26
    autoRepeat: true
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    opacity: enabled ? 1 : 0.35
    background: Rectangle {
        radius: width / 2
        color: control.hovered ? Appearance.adaptiveColor(0.1, 0.12) : Appearance.adaptiveColor(0.06, 0.08)
        border.width: control.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
        SymbolIcon { anchors.centerIn: parent; symbol: control.symbol; size: 11; color: Appearance.primaryTextColor }
    }
    contentItem: Item {}
}
