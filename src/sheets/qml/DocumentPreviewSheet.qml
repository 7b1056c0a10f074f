import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The printable page of a quote or invoice, as it was when the preview opened,
// reduced to 0.62 under a header that tells a live draft from a frozen page.
FocusScope {
    id: root
    objectName: "documentPreviewSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    // The record is known only once the sheet is open: follow the revision.
    readonly property documentPreview content: { sheets ? sheets.revision : 0; return sheets ? sheets.documentPreviewContent(sheetKey) : noContent }
    // What shows before the sheets are given.
    property documentPreview noContent
    readonly property url pageSource: sheets ? sheets.chain.partContent("documentPage") : ""

    implicitWidth: 540.28
    implicitHeight: 796.26

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 12
            SymbolIcon { symbol: "eye"; size: 16; color: Appearance.secondaryTextColor }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "previewHeading"
                    Layout.fillWidth: true
                    text: root.content.heading
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
                Text {
                    objectName: "previewSubtitle"
                    text: root.content.subtitle
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                }
            }
            SheetCloseButton {
                focus: true
                onClicked: root.sheets.chain.closeSheet(root.sheetKey)
            }
        }
        Rectangle {
            objectName: "previewPageFrame"
            Layout.preferredWidth: 492.28
            Layout.preferredHeight: 696.26
            Layout.leftMargin: 24
            Layout.bottomMargin: 18
            radius: 8
            color: "white"
            clip: true
            Loader {
                id: page
                // Drawn at the size shown (0.62 of the page), so that its text stays sharp.
                width: parent.width
                height: parent.height
                enabled: false
                active: root.pageSource.toString().length > 0
                source: root.pageSource
            }
            // The page follows the sheet's document, whenever the key is given.
            Binding {
                target: page.item
                property: "sheets"
                value: root.sheets
                when: page.item !== null && "sheets" in page.item
            }
            Binding {
                target: page.item
                property: "documentID"
                value: root.content.id
                when: page.item !== null && "documentID" in page.item
            }
            Text {
                anchors.centerIn: parent
                width: parent.width - 48
                visible: !page.active
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "La page du document n'est pas encore disponible."
                font.pixelSize: 13
                color: "#6b6b70"
            }
        }
    }
}
