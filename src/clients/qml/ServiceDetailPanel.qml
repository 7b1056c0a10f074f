import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// Everything about one service: icon, title and price, the actions, and the
// accordion of its information, description and notes.
ColumnLayout {
    id: root
    objectName: "serviceDetailPanel"
    required property ServicesState state
    property string serviceID: ""
    readonly property serviceDetail detail: root.state ? (root.state.revision, root.state.detail(root.serviceID)) : noService
    // What shows while the popup's state is not there yet.
    property serviceDetail noService
    readonly property string openKey: root.state ? root.state.openServiceSection : ""
    signal closeRequested()

    Layout.fillWidth: true
    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 14
        ItemIcon { Layout.alignment: Qt.AlignTop; side: 58; iconName: root.detail.iconName }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 8
            Text {
                objectName: "serviceDetailTitle"
                Layout.fillWidth: true
                text: root.detail.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            Text {
                objectName: "serviceDetailPrice"
                visible: text.length > 0
                text: root.detail.headerPrice
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Appearance.secondaryTextColor
            }
        }
        DetailCloseButton {
            Layout.alignment: Qt.AlignTop
            onClicked: root.closeRequested()
        }
    }

    RowLayout {
        spacing: 8
        DetailActionButton {
            objectName: "serviceEditButton"
            symbol: "pencil"
            text: "Modifier"
            onClicked: root.state.startEditingService(root.serviceID)
        }
        DetailActionButton {
            objectName: "serviceDeleteButton"
            symbol: "trash"
            symbolOnly: true
            text: "Supprimer"
            onClicked: root.state.requestDeletion(root.serviceID)
        }
    }

    DetailAccordionSection {
        key: "general"
        symbol: "sparkles"
        title: "Informations générales"
        isExpanded: root.openKey === key
        onToggled: (key) => root.state.toggleSection(key)
        ColumnLayout {
            width: parent.width
            spacing: 10
            LayoutRepeater {
                model: root.detail.infoRows
                DetailInfoRow {
                    required property var modelData
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                }
            }
            TagChipsInfoRow {
                visible: root.detail.tags.length > 0
                Layout.fillWidth: true
                tags: root.detail.tags
            }
        }
    }
    DetailAccordionSection {
        key: "description"
        symbol: "text.alignleft"
        title: "Description"
        isExpanded: root.openKey === key
        onToggled: (key) => root.state.toggleSection(key)
        ColumnLayout {
            width: parent.width
            spacing: 8
            Rectangle {
                objectName: "serviceDescriptionCard"
                Layout.fillWidth: true
                implicitHeight: descriptionText.implicitHeight + 28
                radius: 16
                color: Appearance.subtleFill
                Text {
                    id: descriptionText
                    x: 14
                    y: 14
                    width: parent.width - 28
                    text: root.detail.description.length > 0 ? root.detail.description : "Aucune description."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: Appearance.secondaryTextColor
                }
            }
        }
    }
    DetailAccordionSection {
        key: "notes"
        symbol: "note.text"
        title: "Notes"
        isExpanded: root.openKey === key
        onToggled: (key) => root.state.toggleSection(key)
        ColumnLayout {
            width: parent.width
            spacing: 8
            NotesDisplayCard { Layout.fillWidth: true; title: "Notes"; notes: root.detail.notes }
        }
    }
}
