import QtQuick
import QtQuick.Controls
import VelbraZevi

// Every tag of a record, whole, under "Tous les tags".
ScrollView {
    id: root
    property var tags: []

    objectName: "tagsOverflowPopover"
    implicitWidth: Math.max(180, Math.min(260, column.implicitWidth + 32))
    implicitHeight: column.implicitHeight + 32
    ScrollBar.vertical.policy: ScrollBar.AsNeeded
    contentWidth: availableWidth

    Column {
        id: column
        x: 16
        y: 16
        width: root.availableWidth - 32
        spacing: 10
        Text {
            text: "Tous les tags"
            font.pixelSize: 13
            font.weight: Font.Bold
            color: Appearance.primaryTextColor
        }
        Repeater {
            model: root.tags
            delegate: Row {
                required property var modelData
                width: column.width
                spacing: 6
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    color: Appearance.tagColor(parent.modelData.colorOption)
                }
                Text {
                    objectName: "overflowTagName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - 14)
                    text: parent.modelData.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Appearance.primaryTextColor
                }
            }
        }
    }
}
