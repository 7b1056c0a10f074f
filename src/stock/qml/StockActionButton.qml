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
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    background: PillActionLabel {
        id: label
        iconOnly: control.iconOnly
        symbol: control.symbol
        title: control.text
        color: control.hovered ? Appearance.adaptiveColor(0.09, 0.11) : Appearance.subtleFill
        DropdownFocusFrame { shown: control.visualFocus; cornerRadius: 14 }
    }
    contentItem: Item {}
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
