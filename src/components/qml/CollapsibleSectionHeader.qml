import QtQuick
import QtQuick.Layouts
import VelbraZevi

// A collapsible header on a faint card: title over subtitle, and a chevron.
Rectangle {
    id: root
    property string title: ""
    property string subtitle: ""
    property bool isExpanded: false

    objectName: "collapsibleSectionHeader"
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 24
    Layout.fillWidth: true
    radius: 16
    color: Appearance.subtleFill

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "collapsibleSectionTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Appearance.primaryTextColor
            }
            Text {
                objectName: "collapsibleSectionSubtitle"
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Appearance.secondaryTextColor
            }
        }
        SymbolIcon {
            objectName: "collapsibleSectionChevron"
            symbol: root.isExpanded ? "chevron.up" : "chevron.down"
            size: 12
            color: Appearance.primaryTextColor
            opacity: 0.6
        }
    }
}
