import QtQuick
import QtQuick.Controls
import VelbraZevi

// The capsule of a filter dropdown: leading symbol, label, chevron; white on
// the accent colour while its filter is active. Space or Return opens it.
AbstractButton {
    id: root
    property string symbol: ""
    property string label: ""
    property bool active: false
    property color textColor: Appearance.primaryTextColor
    property color cardBackground: Appearance.subtleFill
    property color accentColor: Appearance.accentColor
    readonly property color foreground: active ? "white" : textColor

    objectName: "dropdownPill"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: label
    Accessible.role: Accessible.ComboBox
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 12

    background: Rectangle {
        radius: height / 2
        color: root.active ? root.accentColor : root.cardBackground
        DropdownFocusFrame { shown: root.visualFocus; cornerRadius: parent.radius }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 5
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.symbol
                size: 10
                color: root.foreground
            }
            Text {
                objectName: "dropdownPillLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                font.weight: Font.Medium
                color: root.foreground
            }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "chevron.down"
                size: 10
                color: root.foreground
            }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
