import QtQuick
import VelbraZevi

// One tag as a small chip for the info rows of detail panels.
Rectangle {
    id: root
    property var tag: ({})
    property real maximumWidth: 140

    objectName: "compactTagChip"
    implicitWidth: Math.min(row.implicitWidth + 14, maximumWidth)
    implicitHeight: row.implicitHeight + 6
    radius: height / 2
    color: Appearance.subtleFill

    Row {
        id: row
        x: 7
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 5
            height: 5
            radius: 2.5
            color: Appearance.tagColor(root.tag.colorOption)
        }
        Text {
            objectName: "compactTagChipName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.maximumWidth - 14 - 8)
            text: root.tag.name !== undefined ? root.tag.name : ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 10
            font.weight: Font.Medium
            color: Appearance.primaryTextColor
        }
    }
}
