import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The late-fee line of an invoice: added once, then its amount changed.
Control {
    id: root
    objectName: "lateChargesSheet"
    padding: 0
    background: null
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload
    readonly property alias draft: draft

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 48

    LateChargesEditor { id: draft }
    // The amount takes the keyboard as the sheet opens.
    onSheetKeyChanged: Qt.callLater(() => {
        draft.begin(root.sheets, root.sheetKey, root.payload)
        amountField.forceActiveFocus()
    })

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 20
        Text { objectName: "lateChargesTitle"; text: draft.title; textFormat: Text.PlainText; font.pixelSize: 22; font.weight: Font.Bold; color: Appearance.primaryTextColor }
        Text { Layout.fillWidth: true; wrapMode: Text.Wrap; text: draft.explanation; textFormat: Text.PlainText; font.pixelSize: 13; color: Appearance.secondaryTextColor }
        Rectangle {
            visible: draft.found
            Layout.fillWidth: true
            implicitHeight: box.implicitHeight + 20
            radius: 10
            color: Appearance.subtleFill
            RowLayout {
                id: box
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8
                SymbolIcon { symbol: "doc.text"; size: 14; color: Qt.rgba(0.22, 0.52, 1.0, 1) }
                Text { text: draft.number; textFormat: Text.PlainText; font.pixelSize: 14; font.weight: Font.DemiBold; color: Appearance.primaryTextColor }
                Item { Layout.fillWidth: true }
                Text { visible: draft.remainingText.length > 0; text: draft.remainingText; textFormat: Text.PlainText; font.pixelSize: 12; color: Appearance.secondaryTextColor }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text { text: "Montant des frais (€ HT)"; font.pixelSize: 12; font.weight: Font.DemiBold; color: Appearance.secondaryTextColor }
            TextField {
                id: amountField
                objectName: "lateChargesAmountField"
                Layout.fillWidth: true
                placeholderText: "Ex : 40"
                focus: true
                Binding on text { value: draft.amountText; when: !amountField.activeFocus; restoreMode: Binding.RestoreNone }
                onTextEdited: draft.setAmountText(text)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Button { objectName: "lateChargesCancelButton"; text: "Annuler"; flat: true; onClicked: draft.cancel() }
            Item { Layout.fillWidth: true }
            Button {
                id: confirmButton
                objectName: "lateChargesConfirmButton"
                // Busy from the press until the line is written.
                text: draft.isSaving ? "Enregistrement…" : draft.confirmTitle
                enabled: draft.canConfirm && !draft.isSaving
                onClicked: draft.confirm()
                contentItem: Text { text: confirmButton.text; textFormat: Text.PlainText; color: "white"; font.pixelSize: 13; font.weight: Font.DemiBold; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                topPadding: 10; bottomPadding: 10; leftPadding: 18; rightPadding: 18
                background: Rectangle { radius: 12; color: Appearance.accentColor; opacity: confirmButton.enabled ? 1 : 0.4; border.width: confirmButton.visualFocus ? 2 : 0; border.color: Appearance.primaryTextColor }
            }
        }
    }
}
