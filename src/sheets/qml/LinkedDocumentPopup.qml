import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A quote or invoice met as a link: read-only, with "Ouvrir dans Factures & Devis".
PopupRecordFrame {
    id: root
    objectName: "linkedDocumentPopup"
    property SheetsState sheets: null
    property string sheetKey: ""
    readonly property documentPopup content: { sheets ? sheets.revision : 0; return sheets ? sheets.documentPopupContent(sheetKey) : noContent }
    // What shows before the sheets are given.
    property documentPopup noContent
    readonly property color statusColor: content.status.colorOption.length > 0 ? Appearance.tagColor(content.status.colorOption) : "gray"

    implicitWidth: 540
    implicitHeight: 540
    openLabel: sheets ? sheets.openInSectionLabel(sheetKey) : ""
    onCloseRequested: sheets.closePopup(sheetKey)
    onOpenRequested: sheets.openInSection(sheetKey)

    tile: Rectangle {
        radius: 14
        color: Appearance.subtleFill
        SymbolIcon {
            anchors.centerIn: parent
            symbol: root.content.kindSymbol.length > 0 ? root.content.kindSymbol : "doc.text"
            size: 22
            color: Appearance.primaryTextColor
            opacity: 0.75
        }
    }
    titles: ColumnLayout {
        spacing: 5
        Text {
            objectName: "popupTitle"
            Layout.fillWidth: true
            text: root.content.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Appearance.primaryTextColor
        }
        RowLayout {
            spacing: 6
            Rectangle { width: 8; height: 8; radius: 4; color: root.statusColor }
            Text {
                objectName: "popupStatus"
                text: root.content.status.name
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: root.statusColor
            }
        }
        Text {
            text: root.content.issueDate
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Appearance.secondaryTextColor
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        LayoutRepeater {
            model: root.content.infoRows
            DetailInfoRow {
                required property var modelData
                label: modelData.label
                value: modelData.value
            }
        }
    }

    ColumnLayout {
        objectName: "popupLines"
        Layout.fillWidth: true
        spacing: 8
        visible: root.content.hasLines
        PopupCaption { text: "Lignes" }
        LayoutRepeater {
            model: root.content.lines.slice(0, linesNote.limit)
            Rectangle {
                id: lineRow
                required property var modelData
                readonly property color toneColor: modelData.tone === "green" ? Appearance.systemGreen
                                                 : modelData.tone === "orange" ? Appearance.systemOrange
                                                 : modelData.tone === "blue" ? Appearance.accentColor
                                                 : Appearance.primaryTextColor
                Layout.fillWidth: true
                implicitHeight: lineLayout.implicitHeight + 12
                radius: 10
                color: Appearance.subtleFill
                RowLayout {
                    id: lineLayout
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: lineRow.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: Appearance.primaryTextColor
                        }
                        Text {
                            visible: lineRow.modelData.offered
                            text: "Offert"
                            font.pixelSize: 11
                            color: Appearance.systemGreen
                        }
                    }
                    Text {
                        objectName: "lineAmount"
                        text: lineRow.modelData.amountText
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: lineRow.toneColor
                    }
                }
            }
        }
        LeftOutNote {
            id: linesNote
            total: root.content.lines.length
            sentence: (shown, all) => "Seules les " + shown + " premières lignes sont affichées sur " + all + " : le document, ouvert dans sa section, les montre toutes."
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            Text {
                Layout.fillWidth: true
                text: "Total TTC"
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            Text {
                objectName: "popupTotal"
                text: root.content.totalText
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        visible: root.content.notes.length > 0
        PopupCaption { text: "Notes" }
        Text {
            Layout.fillWidth: true
            text: root.content.notes
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Appearance.primaryTextColor
            opacity: 0.85
        }
    }
}
