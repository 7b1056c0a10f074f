import QtQuick
import QtQuick.Controls
import VelbraZevi

// A text field of the activity sheets on the faint fill, ringed while focused.
TextField {
    id: field
    font.pixelSize: 13
    color: Appearance.primaryTextColor
    placeholderTextColor: Appearance.adaptiveColor(0.35, 0.4)
    selectByMouse: true
    padding: 10
    background: Rectangle {
        radius: 10
        color: Appearance.subtleFill
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Appearance.accentColor : Appearance.adaptiveColor(0.08, 0.1)
    }
}
