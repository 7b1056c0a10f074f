import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One attachment of the declaration sheet: its icon, title and file (or the
// hint), the remove and import buttons; a file dropped on it is copied at once.
Rectangle {
    id: root
    property ContributionsState contributions: null
    property int slot: ContributionsState.DeclarationFile
    property string title: ""
    property string symbol: ""
    property color tint: Appearance.accentColor
    property string fileName: ""

    implicitHeight: row.implicitHeight + 20
    radius: 10
    color: Appearance.subtleFill

    DropArea {
        anchors.fill: parent
        keys: ["text/uri-list"]
        onDropped: (drop) => {
            drop.accepted = root.contributions.acceptAttachmentDrop(root.slot, drop.urls)
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        spacing: 12
        Item {
            implicitWidth: 28
            implicitHeight: 28
            SymbolIcon { anchors.centerIn: parent; symbol: root.symbol; size: 16; color: root.tint }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Appearance.primaryTextColor
            }
            Text {
                objectName: "attachmentFileName"
                Layout.fillWidth: true
                text: root.fileName.length > 0 ? root.fileName : "Glisser un fichier ici ou appuyer sur +"
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pixelSize: 10
                color: Appearance.secondaryTextColor
                opacity: root.fileName.length > 0 ? 1 : 0.6
            }
        }
        AbstractButton {
            objectName: "attachmentRemoveButton"
            visible: root.fileName.length > 0
            implicitWidth: 24
            implicitHeight: 24
            focusPolicy: Qt.TabFocus
            FocusRing { shown: parent.visualFocus }
            hoverEnabled: true
            ToolTip.visible: hovered
            ToolTip.text: "Supprimer"
            contentItem: Item { TrashIcon { anchors.centerIn: parent } }
            onClicked: root.contributions.clearAttachment(root.slot)
        }
        AbstractButton {
            objectName: "attachmentImportButton"
            implicitWidth: 28
            implicitHeight: 28
            focusPolicy: Qt.TabFocus
            FocusRing { shown: parent.visualFocus }
            hoverEnabled: true
            ToolTip.visible: hovered
            ToolTip.text: "Importer un fichier"
            background: Rectangle {
                radius: 14
                color: Appearance.subtleFill
                border.width: 1
                border.color: Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g,
                                      Appearance.secondaryTextColor.b, 0.2)
            }
            contentItem: Item {
                SymbolIcon { anchors.centerIn: parent; symbol: "plus"; size: 13; color: Appearance.primaryTextColor; opacity: 0.8 }
            }
            onClicked: root.contributions.chooseURSSAFAttachment(root.slot)
        }
    }
}
