import QtQuick
import VelbraZevi

// The wizard's quiet full-width back button; Space or Return act on it while
// it has the keyboard focus.
Item {
    id: root
    property color lvFgDim: Qt.rgba(1, 1, 1, 0.3)
    signal action()

    objectName: "launchBackButton"
    implicitWidth: 300
    implicitHeight: 36
    activeFocusOnTab: enabled || activeFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Retour"

    Row {
        anchors.centerIn: parent
        spacing: 6
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.left"
            size: 11
            color: root.lvFgDim
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Retour"
            font.pixelSize: 13
            font.weight: Font.Medium
            color: root.lvFgDim
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: 2
        border.color: Qt.rgba(0.3, 0.55, 1.0, 0.85)
        visible: root.activeFocus
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.action()
    }
    Keys.onShortcutOverride: (event) => {
        event.accepted = event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
    }
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                root.action()
        }
    }
}
