import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The add-payment and late-charges sheets: the document they work on, looked
// up in the store each time it changes, with what is left to pay. The form
// itself is the documents section's; until it is given, a note says so.
FocusScope {
    id: root
    property SheetsState sheets: null
    property string sheetKey: ""
    property string heading: ""
    readonly property paymentSheetTarget target: { sheets ? sheets.revision : 0; return sheets ? sheets.paymentSheetTarget(sheetKey) : noTarget }
    // What shows before the sheets are given.
    property paymentSheetTarget noTarget

    implicitWidth: 440
    implicitHeight: 400

    SheetScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: scroll.availableWidth
            spacing: 16
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 24
                Layout.bottomMargin: 0
                Text {
                    Layout.fillWidth: true
                    text: root.heading
                    textFormat: Text.PlainText
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }
                SheetCloseButton {
                    focus: true
                    onClicked: root.sheets.chain.requestClose(root.sheetKey)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                spacing: 8
                DetailInfoRow {
                    objectName: "paymentTargetRow"
                    label: "Document"
                    value: root.target.found ? root.target.number : "Aucun document"
                }
                DetailInfoRow {
                    objectName: "paymentRemainingRow"
                    label: "Reste à payer"
                    value: root.target.remainingText
                }
            }
            Text {
                Layout.fillWidth: true
                Layout.margins: 24
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: "Ce formulaire n'est pas encore disponible."
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Appearance.secondaryTextColor
            }
        }
    }
}
