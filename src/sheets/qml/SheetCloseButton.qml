import QtQuick
import QtQuick.Controls
import VelbraZevi

// The round close button of sheets and popups: a bold cross on a faint circle,
// reachable with Tab and ringed while it has the keyboard focus.
AbstractButton {
    id: control
    objectName: "sheetCloseButton"
    implicitWidth: 30
    implicitHeight: 30
    focusPolicy: Qt.StrongFocus
    Accessible.name: "Fermer"
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {}
    background: Rectangle {
        radius: width / 2
        color: control.hovered ? Appearance.adaptiveColor(0.1, 0.12) : Appearance.subtleFill
        border.width: control.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "xmark"
            size: 12
            color: Appearance.primaryTextColor
            opacity: 0.8
        }
    }
}
