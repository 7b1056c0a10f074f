import QtQuick
import QtQuick.Controls
import VelbraZevi

// The small cross of a row or a toast, with its tooltip.
Item {
    id: root
    required property string tooltip
    signal clicked()

    implicitWidth: 22
    implicitHeight: 22

    CloseButtonIcon {
        anchors.centerIn: parent
        side: 22
        symbolSize: 10
    }
    KeyboardClickArea {
        id: mouse
        hoverEnabled: true
        cornerRadius: 11
        Accessible.name: root.tooltip
        onActivated: root.clicked()
    }
    ToolTip.visible: mouse.containsMouse
    ToolTip.delay: 500
    ToolTip.text: tooltip
}
