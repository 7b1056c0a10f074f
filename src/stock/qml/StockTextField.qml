import QtQuick
import QtQuick.Controls
import VelbraZevi

// A one-line field of the stock forms on a faint rounded card, ringed while
// it has the focus.
TextField {
    id: control
    objectName: "stockTextField"
    padding: 10
    font.pixelSize: 13
    color: Appearance.primaryTextColor
    placeholderTextColor: Appearance.secondaryTextColor
    selectByMouse: true
    background: Rectangle {
        radius: 10
        color: Appearance.subtleFill
        border.width: control.activeFocus ? 2 : 0
        border.color: Appearance.accentColor
    }
}
