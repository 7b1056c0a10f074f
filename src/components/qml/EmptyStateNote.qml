import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The grey note of an empty list in a form or a panel.
Rectangle {
    id: root
    property string text: ""

    objectName: "emptyStateNote"
    Layout.fillWidth: true
    implicitWidth: note.implicitWidth + 28
    implicitHeight: note.implicitHeight + 28
    radius: 16
    color: Appearance.subtleFill

    Text {
        id: note
        objectName: "emptyStateText"
        x: 14
        y: 14
        width: parent.width - 28
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: Appearance.secondaryTextColor
    }
}
