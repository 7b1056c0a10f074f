import QtQuick
import VelbraZevi

// The glass button of the form, reachable with Tab, ringed while focused and
// pressed with Space or Return.
GlassButton {
    id: control
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Keys.onReturnPressed: if (!isLoading) clicked()
    Keys.onEnterPressed: if (!isLoading) clicked()
    Keys.onSpacePressed: if (!isLoading) clicked()

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: "transparent"
        border.width: 2
        border.color: Appearance.accentColor
        visible: control.activeFocus
    }
}
