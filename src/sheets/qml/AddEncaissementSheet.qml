import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One more payment of an invoice: amount, deposit mark, day and means.
Control {
    id: root
    objectName: "addEncaissementSheet"
    padding: 0
    background: null
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload
    readonly property alias draft: draft

    implicitWidth: 460
    implicitHeight: column.implicitHeight + 48

    AddPaymentEditor { id: draft }
    // The amount takes the keyboard as the sheet opens.
    onSheetKeyChanged: Qt.callLater(() => {
        draft.begin(root.sheets, root.sheetKey, root.payload)
        amountField.forceActiveFocus()
    })

    component SectionTitle: Text { textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: Appearance.primaryTextColor }
    component Divider: Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Appearance.secondaryTextColor; opacity: 0.4 }

    SheetScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            id: column
            x: 24
            y: 24
            width: scroll.availableWidth - 48
            spacing: 20
            Text { text: "Ajouter un encaissement"; font.pixelSize: 22; font.weight: Font.Bold; color: Appearance.primaryTextColor }
            Rectangle {
                visible: draft.found
                Layout.fillWidth: true
                implicitHeight: summary.implicitHeight + 20
                radius: 10
                color: Qt.rgba(Appearance.systemOrange.r, Appearance.systemOrange.g, Appearance.systemOrange.b, 0.1)
                RowLayout {
                    id: summary
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 8
                    SymbolIcon { symbol: "banknote"; size: 14; color: Appearance.systemOrange }
                    Text { objectName: "remainingText"; text: draft.remainingText; textFormat: Text.PlainText; font.pixelSize: 14; font.weight: Font.DemiBold; color: Appearance.systemOrange }
                    Item { Layout.fillWidth: true }
                    Text { text: draft.totalText; textFormat: Text.PlainText; font.pixelSize: 12; color: Appearance.secondaryTextColor }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                ColumnLayout {
                    spacing: 6
                    SectionTitle { text: "Montant encaissé" }
                    RowLayout {
                        TextField {
                            id: amountField
                            objectName: "addPaymentAmountField"
                            Layout.maximumWidth: 140
                            placeholderText: "0,00"
                            focus: true
                            Binding on text { value: draft.amountText; when: !amountField.activeFocus; restoreMode: Binding.RestoreNone }
                            onTextEdited: draft.setAmountText(text)
                        }
                        Text { text: "€"; color: Appearance.secondaryTextColor }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: depositRow.implicitHeight + 20
                    radius: 10
                    color: Appearance.subtleFill
                    RowLayout {
                        id: depositRow
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 10
                        CheckBox {
                            objectName: "addPaymentDepositBox"
                            checked: draft.isAcompte
                            enabled: draft.depositToggleEnabled
                            onToggled: draft.setIsAcompte(checked)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text { text: "Marquer comme acompte"; font.pixelSize: 13; color: Appearance.primaryTextColor }
                            Text { Layout.fillWidth: true; wrapMode: Text.Wrap; text: draft.depositNote; textFormat: Text.PlainText; font.pixelSize: 11; color: Appearance.secondaryTextColor }
                        }
                    }
                }
            }
            Divider {}
            ColumnLayout {
                spacing: 6
                SectionTitle { text: "Date d'encaissement" }
                DatePickerField {
                    objectName: "addPaymentDateField"
                    value: draft.date
                    onPicked: (y, m, d) => draft.setDay(y, m, d)
                }
            }
            Divider {}
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                SectionTitle { text: "Mode(s) de paiement" }
                PaymentMethodRows {
                    Layout.fillWidth: true
                    methods: draft.methods
                    onToggled: (name) => draft.toggleMethod(name)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Button { objectName: "addPaymentCancelButton"; text: "Annuler"; flat: true; onClicked: draft.cancel() }
                Item { Layout.fillWidth: true }
                Button {
                    id: addButton
                    objectName: "addPaymentButton"
                    // Busy from the press until the payment is written.
                    text: draft.isSaving ? "Enregistrement…" : "Ajouter"
                    enabled: draft.canAdd && !draft.isSaving
                    onClicked: draft.add()
                    contentItem: Text { text: addButton.text; textFormat: Text.PlainText; color: "white"; font.pixelSize: 13; font.weight: Font.DemiBold; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    topPadding: 10; bottomPadding: 10; leftPadding: 18; rightPadding: 18
                    background: Rectangle { radius: 12; color: Appearance.accentColor; opacity: addButton.enabled ? 1 : 0.4; border.width: addButton.visualFocus ? 2 : 0; border.color: Appearance.primaryTextColor }
                }
            }
        }
    }
}
