import QtQuick
import VelbraZevi

// The red counter of a sidebar card: a symbol and the number in a capsule.
// Clicks go through to the card.
Rectangle {
    id: root
    property int count: 0

    objectName: "sidebarCountBadge"
    implicitWidth: row.implicitWidth + 14
    implicitHeight: row.implicitHeight + 6
    radius: height / 2
    color: Qt.rgba(Appearance.systemRed.r, Appearance.systemRed.g, Appearance.systemRed.b, 0.12)
    border.width: 1
    border.color: Qt.rgba(Appearance.systemRed.r, Appearance.systemRed.g, Appearance.systemRed.b, 0.25)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "exclamationmark.circle.fill"
            size: 10
            color: Appearance.systemRed
        }
        Text {
            objectName: "sidebarCountBadgeText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.count
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.Bold
            color: Appearance.systemRed
        }
    }
}
