import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// An attached file: thumbnail (the picture, else a symbol by extension), name,
// kind, and its open and save-a-copy buttons; the form adds a remove button.
Rectangle {
    id: row
    objectName: "projectAttachmentRow"
    property projectAttachment attachment
    property bool removable: false
    signal openRequested()
    signal saveRequested()
    signal removeRequested()
    implicitHeight: layout.implicitHeight + 24
    radius: 16
    color: Appearance.subtleFill
    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 46; Layout.preferredHeight: 46
            radius: 12
            color: Appearance.subtleFill
            clip: true
            Image {
                id: thumb
                anchors.fill: parent
                visible: row.attachment.isImage && status === Image.Ready
                objectName: "attachmentThumbnail"
                source: row.attachment.thumbnailSource
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize: Qt.size(92, 92)
            }
            SymbolIcon {
                anchors.centerIn: parent
                visible: !thumb.visible
                symbol: row.attachment.symbol; size: 18
                color: Qt.alpha(Appearance.primaryTextColor, 0.75)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: row.attachment.name
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pixelSize: 13; font.weight: Font.Medium
                color: Appearance.primaryTextColor
            }
            Text {
                text: row.attachment.kindLabel
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Qt.alpha(Appearance.primaryTextColor, 0.5)
            }
        }
        ProjectRowIconButton { symbol: "arrow.up.right.square"; title: "Ouvrir"; onClicked: row.openRequested() }
        ProjectRowIconButton { symbol: "arrow.down.circle"; title: "Enregistrer une copie"; onClicked: row.saveRequested() }
        ProjectRowIconButton {
            visible: row.removable
            symbol: "trash"; title: "Retirer"
            onClicked: row.removeRequested()
        }
    }
}
