import QtQuick
import VelbraZevi

// The on/off mark of a menu entry in the settings: a capsule with a white
// knob that springs to the right when on and to the left when off.
Item {
    id: root
    property bool isOn: false
    readonly property color secondary: Appearance.secondaryTextColor

    objectName: "menuEnabledSwitch"
    implicitWidth: 28
    implicitHeight: 16

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.isOn ? Qt.rgba(0.2, 0.75, 0.55, 1) : Appearance.subtleFill
        border.width: 1
        border.color: root.isOn ? "transparent" : Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b,
                                                          root.secondary.a * 0.3)
    }
    Rectangle {
        objectName: "menuEnabledSwitchKnob"
        width: 12
        height: 12
        radius: 6
        color: "white"
        anchors.verticalCenter: parent.verticalCenter
        x: (root.width - width) / 2 + (root.isOn ? 6 : -6)
        Behavior on x {
            SpringAnimation { spring: 4.5; damping: 0.35; epsilon: 0.05 }
        }
    }
}
