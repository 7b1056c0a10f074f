import QtQuick
import QtQuick.Controls
import VelbraZevi

// A small round button of a list row (delete, …): a symbol on a faint circle,
// reachable with Tab and pressed with Space or Return.
AbstractButton {
    id: root
    property string symbol: ""
    property string accessibleName: ""

    implicitWidth: 30
    implicitHeight: 30
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: accessibleName
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    contentItem: RowActionSymbolIcon { symbol: root.symbol }
    background: FocusRing { shown: root.visualFocus; cornerRadius: 15 }
}
