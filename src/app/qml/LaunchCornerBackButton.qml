import QtQuick
import VelbraZevi

// The square back button of the launch screen's top-leading corner, with its
// padding of 20 points. Space or Return act on it while it has the focus.
Item {
    id: root
    required property LaunchPalette look
    signal clicked()

    objectName: "cornerBackButton"
    width: 76
    height: 76
    activeFocusOnTab: (enabled && visible) || activeFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Retour"

    Rectangle {
        id: square
        x: 20
        y: 20
        width: 36
        height: 36
        radius: 10
        color: root.look.fgMixed(0.06, 0.04)
        border.width: 1
        border.color: root.look.fgOpacity(0.08)

        SymbolIcon {
            anchors.centerIn: parent
            symbol: "chevron.left"
            size: 14
            color: root.look.fgMixed(0.5, 0.55)
        }
    }
    FocusRing {
        anchors.fill: square
        shown: root.activeFocus
        cornerRadius: 10
    }
    MouseArea {
        anchors.fill: square
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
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
}
