import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The confirmation of the paid status of an invoice: how much, on which day,
// by which means; then one last question before it is recorded.
Control {
    id: root
    objectName: "paymentConfirmationSheet"
    padding: 0
    background: null
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload: ({})
    readonly property alias confirmation: confirmation

    implicitWidth: 460
    implicitHeight: column.implicitHeight + 48

    PaymentConfirmationEditor { id: confirmation }
    onSheetKeyChanged: Qt.callLater(() => confirmation.begin(root.sheets, root.sheetKey, root.payload))

    // The last question takes the keyboard while it shows; answered « Annuler »,
    // by its button or by Escape, the keyboard goes back to the sheet's button
    // that asked it, every draft kept.
    readonly property bool asking: confirmation.question.length > 0
    onAskingChanged: Qt.callLater(root.placeKeyboard)
    function placeKeyboard() {
        if (root.asking)
            questionConfirm.forceActiveFocus(Qt.OtherFocusReason)
        else if (confirmation.found && confirmButton.enabled)
            confirmButton.forceActiveFocus(Qt.OtherFocusReason)
    }
    function dismissQuestion() {
        // A payment being written is not taken back.
        if (!confirmation.isSaving)
            confirmation.dismissQuestion()
    }
    // Before the sheet's own Escape, which would close it with the drafts.
    Keys.onEscapePressed: (event) => {
        if (!root.asking) {
            event.accepted = false
            return
        }
        root.dismissQuestion()
        event.accepted = true
    }

    component SectionTitle: Text {
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Appearance.primaryTextColor
    }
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
            enabled: !root.asking

            Text {
                text: "Confirmer le paiement"
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Renseignez la date d'encaissement et les modes de paiement reçus. Cette action est définitive."
                font.pixelSize: 13
                color: Appearance.secondaryTextColor
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                SectionTitle { visible: !confirmation.amountIsLocked; text: "Type d'encaissement" }
                Rectangle {
                    visible: !confirmation.amountIsLocked
                    implicitWidth: typeRow.implicitWidth
                    implicitHeight: typeRow.implicitHeight
                    radius: 10
                    color: Appearance.subtleFill
                    Row {
                        id: typeRow
                        Repeater {
                            model: [false, true]
                            AbstractButton {
                                id: typeButton
                                required property bool modelData
                                objectName: modelData ? "specificAmountButton" : "wholeAmountButton"
                                readonly property bool chosen: confirmation.isPartial === modelData
                                focusPolicy: Qt.StrongFocus
                                Keys.onReturnPressed: clicked()
                                padding: 0
                                implicitWidth: typeText.implicitWidth + 32
                                implicitHeight: typeText.implicitHeight + 16
                                onClicked: {
                                    if (!modelData) {
                                        confirmation.chooseWholeAmount()
                                        return
                                    }
                                    confirmation.chooseSpecificAmount()
                                    // The amount is what comes next: it takes the keyboard as it appears.
                                    if (amountField.visible && amountField.enabled) {
                                        amountField.forceActiveFocus(Qt.TabFocusReason)
                                        amountField.selectAll()
                                    }
                                }
                                contentItem: Text {
                                    id: typeText
                                    text: typeButton.modelData ? "Montant spécifique" : "Montant total"
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    font.pixelSize: 13
                                    font.weight: Font.Medium
                                    color: typeButton.chosen ? Appearance.primaryTextColor : Appearance.secondaryTextColor
                                }
                                background: Rectangle {
                                    radius: 10
                                    color: typeButton.chosen ? Qt.rgba(Appearance.accentColor.r, Appearance.accentColor.g, Appearance.accentColor.b, 0.18) : "transparent"
                                    border.width: typeButton.visualFocus ? 2 : 0
                                    border.color: Appearance.accentColor
                                }
                            }
                        }
                    }
                }
                Text {
                    objectName: "amountLine"
                    visible: confirmation.found
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: confirmation.amountLine
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Appearance.secondaryTextColor
                }
                ColumnLayout {
                    visible: confirmation.isPartial
                    Layout.fillWidth: true
                    spacing: 10
                    ColumnLayout {
                        spacing: 6
                        RowLayout {
                            spacing: 6
                            SectionTitle { text: confirmation.amountIsLocked ? "Montant de l'acompte" : "Montant encaissé" }
                            SymbolIcon { visible: confirmation.amountIsLocked; symbol: "lock.fill"; size: 10; color: Appearance.secondaryTextColor; opacity: 0.7 }
                        }
                        RowLayout {
                            TextField {
                                id: amountField
                                objectName: "paymentAmountField"
                                Layout.maximumWidth: 140
                                placeholderText: "0,00"
                                enabled: !confirmation.amountIsLocked
                                opacity: confirmation.amountIsLocked ? 0.6 : 1
                                Binding on text { value: confirmation.amountText; when: !amountField.activeFocus; restoreMode: Binding.RestoreNone }
                                onTextEdited: confirmation.setAmountText(text)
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
                                objectName: "paymentDepositBox"
                                checked: confirmation.isAcompte
                                enabled: confirmation.depositToggleEnabled
                                onToggled: confirmation.setIsAcompte(checked)
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text { text: "Marquer comme acompte"; font.pixelSize: 13; color: Appearance.primaryTextColor }
                                Text { Layout.fillWidth: true; wrapMode: Text.Wrap; text: confirmation.depositNote; textFormat: Text.PlainText; font.pixelSize: 11; color: Appearance.secondaryTextColor }
                            }
                        }
                    }
                }
            }
            Divider {}
            ColumnLayout {
                spacing: 6
                SectionTitle { text: "Date d'encaissement" }
                DatePickerField {
                    objectName: "paymentDateField"
                    value: confirmation.date
                    onPicked: (y, m, d) => confirmation.setDay(y, m, d)
                }
            }
            Divider {}
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                SectionTitle { text: "Mode(s) de paiement reçu(s)" }
                PaymentMethodRows {
                    Layout.fillWidth: true
                    methods: confirmation.methods
                    onToggled: (name) => confirmation.toggleMethod(name)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Button {
                    objectName: "paymentCancelButton"
                    text: "Annuler"
                    flat: true
                    onClicked: confirmation.cancel()
                }
                Item { Layout.fillWidth: true }
                Button {
                    id: confirmButton
                    objectName: "paymentConfirmButton"
                    text: confirmation.isSaving ? "Enregistrement…" : "Confirmer le paiement"
                    onClicked: if (!confirmation.isSaving) confirmation.requestConfirmation()
                    contentItem: Row {
                        spacing: 8
                        Spinner {
                            objectName: "paymentConfirmSpinner"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: confirmation.isSaving
                            size: 12
                            color: "white"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: confirmButton.text
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                    }
                    topPadding: 10; bottomPadding: 10; leftPadding: 18; rightPadding: 18
                    background: Rectangle { radius: 12; color: Appearance.accentColor; border.width: confirmButton.visualFocus ? 2 : 0; border.color: Appearance.primaryTextColor }
                }
            }
        }
    }

    // The last question, over the sheet.
    Rectangle {
        objectName: "paymentQuestion"
        visible: root.asking
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.35)
        radius: 18
        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 60
            implicitHeight: questionColumn.implicitHeight + 40
            radius: 14
            color: Appearance.isLight ? "#ffffff" : "#2a2a2f"
            ColumnLayout {
                id: questionColumn
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 12
                Text {
                    text: confirmation.questionTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }
                Text {
                    objectName: "paymentQuestionText"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: confirmation.question
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Appearance.secondaryTextColor
                }
                RowLayout {
                    Layout.fillWidth: true
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "questionCancelButton"
                        text: "Annuler"
                        onClicked: root.dismissQuestion()
                    }
                    Button {
                        id: questionConfirm
                        objectName: "questionConfirmButton"
                        // Held while the payment is written: a second press records nothing.
                        text: confirmation.isSaving ? "Enregistrement…" : "Confirmer"
                        // The accent fill under white text; the colours come from the appearance.
                        background: Rectangle {
                            implicitWidth: 100
                            implicitHeight: 40
                            color: questionConfirm.down ? Qt.darker(Appearance.accentColor, 1.15) : Appearance.accentColor
                            border.width: questionConfirm.visualFocus ? 2 : 0
                            border.color: Appearance.primaryTextColor
                        }
                        onClicked: if (!confirmation.isSaving) confirmation.confirm()
                        contentItem: Row {
                            spacing: 6
                            Spinner {
                                objectName: "questionConfirmSpinner"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: confirmation.isSaving
                                size: 11
                                color: "white"
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: questionConfirm.text
                                textFormat: Text.PlainText
                                color: "white"
                                font: questionConfirm.font
                            }
                        }
                    }
                }
            }
        }
    }
}
