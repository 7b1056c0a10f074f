import QtQuick
import QtQuick.Controls
import VelbraZevi

// An on/off switch of the activity sheets; the label is the caller's.
AbstractButton {
    id: control
    checkable: true
    focusPolicy: Qt.StrongFocus
    implicitWidth: 38
    implicitHeight: 22
    Keys.onReturnPressed: toggle()
    background: Rectangle {
        radius: height / 2
        color: control.checked ? Appearance.accentColor : Appearance.adaptiveColor(0.12, 0.18)
        border.width: control.visualFocus ? 2 : 0
        border.color: Appearance.primaryTextColor
        Rectangle {
            width: 18; height: 18; radius: 9
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - width - 2 : 2
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: Item {}
}
