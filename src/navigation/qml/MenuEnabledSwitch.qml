import QtQuick
import VelbraZevi

// The on/off mark of a menu entry in the settings and of a module in the
// first-day wizard: a capsule with a white knob that springs to the right when
// on and to the left when off. The wizard gives the colours of its own look.
Item {
    id: root
    property bool isOn: false
    readonly property color secondary: Appearance.secondaryTextColor
    property color onColor: Qt.rgba(0.2, 0.75, 0.55, 1)
    property color offColor: Appearance.subtleFill
    property color offBorderColor: Qt.rgba(secondary.r, secondary.g, secondary.b, secondary.a * 0.3)

    objectName: "menuEnabledSwitch"
    implicitWidth: 28
    implicitHeight: 16

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.isOn ? root.onColor : root.offColor
        border.width: 1
        border.color: root.isOn ? "transparent" : root.offBorderColor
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
