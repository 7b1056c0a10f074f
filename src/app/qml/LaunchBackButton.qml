import QtQuick
import VelbraZevi

// The wizard's quiet full-width back button.
Item {
    id: root
    property color lvFgDim: Qt.rgba(1, 1, 1, 0.3)
    signal action()

    objectName: "launchBackButton"
    implicitWidth: 300
    implicitHeight: 36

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
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.action()
    }
}
