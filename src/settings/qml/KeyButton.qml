import QtQuick
import VelbraZevi

// A clickable area that the keyboard reaches too: Tab gives it the focus
// (shown by a ring), Space or Return acts like a click. Its children draw it.
Item {
    id: root
    property real cornerRadius: 8
    property bool enabledForInput: true
    property string accessibleName: ""
    signal clicked()

    // Keeps the stop while focused: Qt refuses to drop it from the focus item.
    activeFocusOnTab: enabledForInput || activeFocus
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Keys.onSpacePressed: (event) => { if (root.enabledForInput) root.clicked(); event.accepted = true }
    Keys.onReturnPressed: (event) => { if (root.enabledForInput) root.clicked(); event.accepted = true }
    Keys.onEnterPressed: (event) => { if (root.enabledForInput) root.clicked(); event.accepted = true }

    MouseArea {
        anchors.fill: parent
        enabled: root.enabledForInput
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    DropdownFocusFrame {
        z: 100
        shown: root.activeFocus
        cornerRadius: root.cornerRadius
    }
}
