import QtQuick

// A plain button of the wizard: acts on a click, and on Space or Return while
// it has the keyboard focus, which it shows with a ring.
Item {
    id: root
    property real focusRadius: 12
    property bool hoverable: true
    readonly property bool hovered: mouse.containsMouse
    signal clicked()

    activeFocusOnTab: enabled || activeFocus
    Accessible.role: Accessible.Button

    Keys.onShortcutOverride: (event) => {
        event.accepted = event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
    }
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                root.clicked()
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: root.hoverable
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.clicked()
    }
    WizardFocusRing {
        target: root
        cornerRadius: root.focusRadius
    }
}
