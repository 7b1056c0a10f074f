import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Fichiers joints": the files of one declaration, each with its preview and
// its export.
FocusScope {
    id: root
    objectName: "attachmentViewerSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload
    readonly property ContributionsState contributions: payload as ContributionsState
    readonly property color systemBlue: Appearance.isLight ? "#007AFF" : "#0A84FF"

    implicitWidth: 480
    implicitHeight: 340

    component FileRow: Rectangle {
        id: fileRow
        property int kind: ContributionsState.DeclarationFile
        property string symbol: ""
        property color tint: root.systemBlue
        property string title: ""
        property string fileName: ""
        Layout.fillWidth: true
        implicitHeight: rowLayout.implicitHeight + 28
        radius: 14
        color: Appearance.subtleFill
        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.margins: 14
            spacing: 14
            Item {
                implicitWidth: 36
                implicitHeight: 28
                SymbolIcon { anchors.centerIn: parent; symbol: fileRow.symbol; size: 22; color: fileRow.tint }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    text: fileRow.title
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
                Text {
                    Layout.fillWidth: true
                    text: fileRow.fileName
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                }
            }
            AbstractButton {
                objectName: "attachmentPreviewButton"
                implicitWidth: 32
                implicitHeight: 32
                focusPolicy: Qt.TabFocus
                FocusRing { shown: parent.visualFocus }
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.text: "Aperçu"
                background: Rectangle { radius: 16; color: Qt.rgba(root.systemBlue.r, root.systemBlue.g, root.systemBlue.b, 0.1) }
                contentItem: Item { SymbolIcon { anchors.centerIn: parent; symbol: "eye"; size: 15; color: root.systemBlue } }
                onClicked: root.contributions.previewAttachment(fileRow.kind)
            }
            AbstractButton {
                objectName: "attachmentExportButton"
                implicitWidth: 32
                implicitHeight: 32
                focusPolicy: Qt.TabFocus
                FocusRing { shown: parent.visualFocus }
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.text: "Enregistrer sous…"
                background: Rectangle {
                    radius: 16
                    color: Qt.rgba(Appearance.systemGreen.r, Appearance.systemGreen.g, Appearance.systemGreen.b, 0.1)
                }
                contentItem: Item { SymbolIcon { anchors.centerIn: parent; symbol: "arrow.down.circle"; size: 15; color: Appearance.systemGreen } }
                onClicked: root.contributions.exportAttachmentAs(fileRow.kind)
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 20
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: "Fichiers joints"
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                objectName: "attachmentViewerCloseButton"
                focusPolicy: Qt.TabFocus
                onClicked: root.sheets.chain.closeSheet(root.sheetKey)
            }
        }
        ColumnLayout {
            visible: root.contributions && root.contributions.viewerHasDeclaration
            Layout.fillWidth: true
            spacing: 12
            FileRow {
                objectName: "viewerDeclarationRow"
                visible: root.contributions && root.contributions.viewerDeclarationFileName.length > 0
                kind: ContributionsState.DeclarationFile
                symbol: "doc.fill"
                tint: root.systemBlue
                title: "Déclaration URSSAF"
                fileName: root.contributions ? root.contributions.viewerDeclarationFileName : ""
            }
            FileRow {
                objectName: "viewerPaymentRow"
                visible: root.contributions && root.contributions.viewerPaymentFileName.length > 0
                kind: ContributionsState.PaymentFile
                symbol: "checkmark.seal.fill"
                tint: Appearance.systemGreen
                title: "Justificatif de paiement"
                fileName: root.contributions ? root.contributions.viewerPaymentFileName : ""
            }
            EmptyStateNote {
                visible: root.contributions && root.contributions.viewerDeclarationFileName.length === 0
                         && root.contributions.viewerPaymentFileName.length === 0
                Layout.fillWidth: true
                text: "Aucun fichier joint."
            }
        }
        Item { Layout.fillHeight: true }
    }
}
