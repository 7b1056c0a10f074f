import QtQuick
import VelbraZevi

// One tag as a chip: a coloured dot and the name (cut with an ellipsis).
// tag: {id, name, colorOption}.
Rectangle {
    id: root
    property var tag: ({})
    property real maximumWidth: 180
    // Its width with the whole name.
    readonly property real naturalWidth: nameText.implicitWidth + 7 + 5 + 20

    objectName: "tagChip"
    implicitWidth: Math.min(naturalWidth, maximumWidth)
    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    color: Appearance.subtleFill

    Row {
        id: row
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: 3.5
            color: Appearance.tagColor(root.tag.colorOption)
        }
        Text {
            id: nameText
            objectName: "tagChipName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.maximumWidth - 20 - 12)
            text: root.tag.name !== undefined ? root.tag.name : ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 11
            font.weight: Font.Medium
            color: Appearance.primaryTextColor
        }
    }
}
