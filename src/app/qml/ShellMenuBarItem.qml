import QtQuick
import QtQuick.Templates as T
import VelbraZevi

T.MenuBarItem {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 28
    leftPadding: 12
    rightPadding: 12

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Appearance.isLight ? "#1c1c1e" : "#e5e5ea"
        verticalAlignment: Text.AlignVCenter
    }
    // Lit while its menu is open, under the pointer, or reached by the keyboard;
    // the bar's own current item stays set after its menu closes.
    readonly property bool lit: control.down || control.hovered || (control.menu !== null && control.menu.visible)
                                || control.visualFocus
    background: Rectangle {
        color: control.lit ? (Appearance.isLight ? Qt.rgba(0, 0, 0, 0.08) : Qt.rgba(1, 1, 1, 0.08)) : "transparent"
    }
}
