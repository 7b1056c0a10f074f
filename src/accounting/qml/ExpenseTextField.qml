import QtQuick
import QtQuick.Controls
import VelbraZevi

// A text field of the expense sheets: a rounded border on the faint fill, the
// accent border while it has the focus.
TextField {
    id: root
    font.pixelSize: 13
    color: Appearance.primaryTextColor
    placeholderTextColor: Appearance.secondaryTextColor
    selectByMouse: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 7
    bottomPadding: 7
    background: Rectangle {
        radius: 8
        color: Appearance.subtleFill
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? Appearance.accentColor : Appearance.adaptiveColor(0.12, 0.16)
    }
}
