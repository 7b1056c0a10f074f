import QtQuick
import QtQuick.Layouts
import VelbraZevi

// One choice of a small list: its text, a checkmark when chosen; reached with
// Tab, taken with Space or Return.
FocusScope {
    id: root
    property string text: ""
    property bool chosen: false
    signal clicked()

    activeFocusOnTab: true
    implicitHeight: 34
    implicitWidth: label.implicitWidth + 40
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: mouse.containsMouse || root.activeFocus ? Appearance.subtleFill : "transparent"
        border.width: root.activeFocus ? 2 : 0
        border.color: Appearance.accentColor
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 6
        Text {
            id: label
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Appearance.primaryTextColor
        }
        SymbolIcon {
            visible: root.chosen
            symbol: "checkmark"
            size: 12
            color: Appearance.accentColor
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
