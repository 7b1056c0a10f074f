import QtQuick
import VelbraZevi

// The wizard's wide forward button: white title (and symbol) on the blue
// gradient; faint and inert while disabled. Return runs it while it is
// enabled; with the keyboard focus, Space does too.
Item {
    id: root
    property string title: ""
    property string icon: ""
    property bool isDark: true
    property bool disabled: false
    signal action()

    objectName: "launchPrimaryButton"
    implicitWidth: 300
    implicitHeight: 46
    enabled: !disabled
    activeFocusOnTab: enabled || activeFocus
    Accessible.role: Accessible.Button
    Accessible.name: title

    readonly property color contentColor: disabled ? (isDark ? Qt.rgba(1, 1, 1, 0.35) : Qt.rgba(0, 0, 0, 0.35))
                                                   : "white"

    GradientRect {
        objectName: "launchPrimaryButtonBackground"
        anchors.fill: parent
        radius: 14
        fillAxis: GradientRect.Diagonal
        fillColors: root.disabled
                    ? [root.isDark ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(0, 0, 0, 0.10)]
                    : [Qt.rgba(0.3, 0.55, 1.0, 1), Qt.rgba(0.25, 0.45, 0.9, 1)]
    }
    Row {
        anchors.centerIn: parent
        spacing: 8
        Text {
            objectName: "launchPrimaryButtonTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: root.contentColor
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon !== ""
            symbol: root.icon
            size: 13
            color: root.contentColor
        }
    }
    Rectangle {
        objectName: "launchPrimaryButtonFocus"
        anchors.fill: parent
        anchors.margins: -3
        radius: 17
        color: "transparent"
        border.width: 2
        border.color: root.isDark ? Qt.rgba(1, 1, 1, 0.75) : Qt.rgba(0.3, 0.55, 1.0, 0.85)
        visible: root.activeFocus
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: root.disabled ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: root.action()
    }
    Keys.onSpacePressed: (event) => {
        if (!event.isAutoRepeat)
            root.action()
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.enabled && root.visible
        onActivated: root.action()
    }
}
