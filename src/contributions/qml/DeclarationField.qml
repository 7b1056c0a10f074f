import QtQuick
import QtQuick.Controls
import VelbraZevi

// A text field of the declaration forms: padding 10 on the faint fill,
// rounded 10, the accent border while it has the focus.
TextField {
    id: root
    font.pixelSize: 13
    color: Appearance.primaryTextColor
    placeholderTextColor: Appearance.secondaryTextColor
    selectByMouse: true
    padding: 10
    background: Rectangle {
        radius: 10
        color: Appearance.subtleFill
        border.width: root.activeFocus ? 2 : 0
        border.color: Appearance.accentColor
    }
}
