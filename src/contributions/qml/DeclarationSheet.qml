import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Nouvelle déclaration" / "Modifier la déclaration": year and period,
// revenue by category with the prefill from the receipts book, contributions
// (computed or typed), paid or declared state, two attachments and notes.
FocusScope {
    id: root
    objectName: "declarationSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload
    readonly property ContributionsState contributions: payload as ContributionsState
    readonly property DeclarationFormState form: contributions ? contributions.form : null
    readonly property color systemBlue: Appearance.isLight ? "#007AFF" : "#0A84FF"

    implicitWidth: 600
    implicitHeight: 700

    function save() { root.contributions.saveUrssafDeclaration() }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 20
            Text {
                objectName: "declarationSheetTitle"
                Layout.fillWidth: true
                text: root.form && root.form.isEditing ? "Modifier la déclaration" : "Nouvelle déclaration"
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                objectName: "declarationSheetCloseButton"
                focusPolicy: Qt.TabFocus
                onClicked: root.sheets.chain.requestClose(root.sheetKey)
            }
        }

        SheetScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                width: scroll.availableWidth - 12
                spacing: 16

                ColumnLayout {
                    spacing: 6
                    DeclarationCaption { text: "Année" }
                    Rectangle {
                        implicitWidth: yearRow.implicitWidth + 20
                        implicitHeight: yearRow.implicitHeight + 20
                        radius: 10
                        color: Appearance.subtleFill
                        RowLayout {
                            id: yearRow
                            anchors.centerIn: parent
                            spacing: 8
                            Text {
                                objectName: "declarationYearText"
                                Layout.minimumWidth: 44
                                text: root.form ? String(root.form.urssafFormYear) : ""
                                textFormat: Text.PlainText
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: Appearance.primaryTextColor
                            }
                            RowActionButton {
                                objectName: "declarationYearDown"
                                symbol: "minus"
                                accessibleName: "Année précédente"
                                enabled: root.form && root.form.canStepYearDown
                                onClicked: root.form.stepYear(-1)
                            }
                            RowActionButton {
                                objectName: "declarationYearUp"
                                symbol: "plus"
                                accessibleName: "Année suivante"
                                enabled: root.form && root.form.canStepYearUp
                                onClicked: root.form.stepYear(1)
                            }
                        }
                    }
                }

                ColumnLayout {
                    spacing: 6
                    DeclarationCaption { text: "Période" }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: root.form && root.form.isMonthly ? 6 : 4
                        rowSpacing: 8
                        columnSpacing: 8
                        LayoutRepeater {
                            model: root.form ? root.form.periodLabels() : []
                            AbstractButton {
                                id: periodButton
                                required property string modelData
                                required property int index
                                readonly property bool selected: root.form.urssafFormPeriodIndex === index + 1
                                objectName: "declarationPeriod_" + modelData
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                implicitHeight: root.form.isMonthly ? 28 : 34
                                focusPolicy: Qt.TabFocus
                                FocusRing { shown: parent.visualFocus }
                                onClicked: root.form.selectURSSAFPeriod(index + 1)
                                background: Rectangle {
                                    radius: root.form.isMonthly ? 7 : 8
                                    color: periodButton.selected ? Appearance.accentColor : Appearance.subtleFill
                                }
                                contentItem: Text {
                                    text: periodButton.modelData
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    font.pixelSize: root.form.isMonthly ? 11 : 13
                                    font.weight: Font.DemiBold
                                    color: periodButton.selected ? "white" : Appearance.primaryTextColor
                                }
                            }
                        }
                    }
                }

                DeclarationDivider {}

                // Revenue.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            text: "Chiffre d'affaires déclaré"
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            color: Appearance.primaryTextColor
                        }
                        Item { Layout.fillWidth: true }
                        AbstractButton {
                            id: prefillButton
                            objectName: "prefillFromRecipeBookButton"
                            focusPolicy: Qt.TabFocus
                            FocusRing { shown: parent.visualFocus }
                            hoverEnabled: true
                            ToolTip.visible: hovered
                            ToolTip.text: "Pré-remplir le CA depuis les factures du livre de recettes"
                            onClicked: root.contributions.prefillFromRecipeBook()
                            contentItem: Row {
                                spacing: 4
                                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "book.closed"; size: 11; color: Qt.rgba(0.22, 0.52, 1.0, 1) }
                                Text {
                                    text: "Depuis le livre de recettes"
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    font.weight: Font.Medium
                                    color: Qt.rgba(0.22, 0.52, 1.0, 1)
                                }
                            }
                        }
                    }
                    Text {
                        text: "Renseignez uniquement les catégories qui vous concernent."
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: Appearance.secondaryTextColor
                        opacity: 0.8
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        DeclarationCaption { Layout.fillWidth: true; text: root.form ? root.form.salesCaption : "" }
                        DeclarationField {
                            objectName: "declarationSalesField"
                            Layout.fillWidth: true
                            placeholderText: "0,00 €"
                            text: root.form ? root.form.urssafFormCAVente : ""
                            refusal: root.form ? root.form.amountRefusal(text) : ""
                            onTextEdited: root.form.urssafFormCAVente = text
                            onAccepted: root.save()
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        DeclarationCaption { Layout.fillWidth: true; text: root.form ? root.form.bicCaption : "" }
                        DeclarationField {
                            objectName: "declarationBICField"
                            Layout.fillWidth: true
                            placeholderText: "0,00 €"
                            text: root.form ? root.form.urssafFormCAPrestaBIC : ""
                            refusal: root.form ? root.form.amountRefusal(text) : ""
                            onTextEdited: root.form.urssafFormCAPrestaBIC = text
                            onAccepted: root.save()
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        DeclarationCaption { Layout.fillWidth: true; text: root.form ? root.form.bncCaption : "" }
                        DeclarationField {
                            objectName: "declarationBNCField"
                            Layout.fillWidth: true
                            placeholderText: "0,00 €"
                            text: root.form ? root.form.urssafFormCAPrestaBNC : ""
                            refusal: root.form ? root.form.amountRefusal(text) : ""
                            onTextEdited: root.form.urssafFormCAPrestaBNC = text
                            onAccepted: root.save()
                        }
                    }
                    Rectangle {
                        objectName: "declarationTotalCA"
                        visible: root.form && root.form.showsTotalCA
                        Layout.fillWidth: true
                        implicitHeight: totalRow.implicitHeight + 20
                        radius: 10
                        color: Appearance.subtleFill
                        RowLayout {
                            id: totalRow
                            anchors.fill: parent
                            anchors.margins: 10
                            Text {
                                text: "Total CA"
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                                color: Appearance.secondaryTextColor
                            }
                            Item { Layout.fillWidth: true }
                            Text {
                                text: root.form ? root.form.totalCAText : ""
                                textFormat: Text.PlainText
                                font.pixelSize: 14
                                font.weight: Font.Bold
                                color: Appearance.primaryTextColor
                            }
                        }
                    }
                }

                // Below the first screen.
                DeferredPart {
                    Layout.fillWidth: true
                    sourceComponent: ColumnLayout {
                        spacing: 16

                        DeclarationDivider {}

                        // Contributions.
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            Text {
                                text: "Cotisations"
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.Bold
                                color: Appearance.primaryTextColor
                            }
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: autoRow.implicitHeight + 20
                                radius: 10
                                color: Appearance.subtleFill
                                RowLayout {
                                    id: autoRow
                                    anchors.fill: parent
                                    anchors.margins: 10
                                    AppSwitch {
                                        objectName: "declarationAutoCalculateSwitch"
                                        text: "Calculer automatiquement"
                                        checked: root.form ? root.form.urssafFormAutoCalculate : true
                                        onToggled: root.form.urssafFormAutoCalculate = checked
                                    }
                                    Item { Layout.fillWidth: true }
                                    Text {
                                        objectName: "declarationEstimate"
                                        visible: root.form && root.form.urssafFormAutoCalculate
                                        text: root.form ? root.form.estimateText : ""
                                        textFormat: Text.PlainText
                                        font.pixelSize: 13
                                        font.weight: Font.DemiBold
                                        color: root.systemBlue
                                    }
                                }
                            }
                            RowLayout {
                                visible: root.form && !root.form.urssafFormAutoCalculate
                                Layout.fillWidth: true
                                spacing: 12
                                ColumnLayout {
                                    spacing: 6
                                    DeclarationCaption { text: "Cotisations (€)" }
                                    DeclarationField {
                                        objectName: "declarationCotisationField"
                                        Layout.fillWidth: true
                                        placeholderText: "0,00"
                                        text: root.form ? root.form.urssafFormCotisation : ""
                                        refusal: root.form ? root.form.amountRefusal(text) : ""
                                        onTextEdited: root.form.urssafFormCotisation = text
                                        onAccepted: root.save()
                                    }
                                }
                                ColumnLayout {
                                    spacing: 6
                                    DeclarationCaption { text: "CFP (€)" }
                                    DeclarationField {
                                        objectName: "declarationCFPField"
                                        Layout.fillWidth: true
                                        placeholderText: "0,00"
                                        text: root.form ? root.form.urssafFormCFP : ""
                                        refusal: root.form ? root.form.amountRefusal(text) : ""
                                        onTextEdited: root.form.urssafFormCFP = text
                                        onAccepted: root.save()
                                    }
                                }
                                ColumnLayout {
                                    visible: root.form && root.form.showsVLField
                                    spacing: 6
                                    DeclarationCaption { text: "Vers. lib. (€)" }
                                    DeclarationField {
                                        objectName: "declarationVLField"
                                        Layout.fillWidth: true
                                        placeholderText: "0,00"
                                        text: root.form ? root.form.urssafFormVL : ""
                                        refusal: root.form ? root.form.amountRefusal(text) : ""
                                        onTextEdited: root.form.urssafFormVL = text
                                        onAccepted: root.save()
                                    }
                                }
                            }
                        }

                        // Paid, or declared when nothing is due.
                        Rectangle {
                            visible: root.form && root.form.statusBlock !== DeclarationFormState.NoStatus
                            Layout.fillWidth: true
                            implicitHeight: statusColumn.implicitHeight + 20
                            radius: 10
                            color: Appearance.subtleFill
                            ColumnLayout {
                                id: statusColumn
                                readonly property bool paidBlock: root.form && root.form.statusBlock === DeclarationFormState.PaidStatus
                                anchors.fill: parent
                                anchors.margins: 10
                                spacing: 6
                                AppSwitch {
                                    objectName: statusColumn.paidBlock ? "declarationPaidSwitch" : "declarationDeclaredSwitch"
                                    text: statusColumn.paidBlock ? "Déjà payée" : "Déclaré"
                                    checked: root.form ? (statusColumn.paidBlock ? root.form.urssafFormIsPaid : root.form.urssafFormIsDeclared) : false
                                    onToggled: statusColumn.paidBlock ? root.form.urssafFormIsPaid = checked
                                                                      : root.form.urssafFormIsDeclared = checked
                                }
                                RowLayout {
                                    readonly property bool flagOn: statusColumn.paidBlock ? root.form.urssafFormIsPaid : root.form.urssafFormIsDeclared
                                    readonly property bool dateOn: statusColumn.paidBlock ? root.form.urssafFormShowPaidDate : root.form.urssafFormShowDeclaredDate
                                    id: dateRow
                                    visible: root.form && flagOn
                                    spacing: 8
                                    AppSwitch {
                                        objectName: "declarationDateSwitch"
                                        text: statusColumn.paidBlock ? "Date de paiement" : "Date de déclaration"
                                        font.pixelSize: 12
                                        checked: dateRow.dateOn
                                        onToggled: statusColumn.paidBlock ? root.form.urssafFormShowPaidDate = checked
                                                                          : root.form.urssafFormShowDeclaredDate = checked
                                        labelColor: Appearance.secondaryTextColor
                                    }
                                    DatePickerField {
                                        objectName: "declarationDateField"
                                        visible: dateRow.dateOn
                                        value: statusColumn.paidBlock ? root.form.urssafFormPaidDate : root.form.urssafFormDeclaredDate
                                        onPicked: (y, m, d) => statusColumn.paidBlock ? root.form.setPaidDay(y, m, d)
                                                                                      : root.form.setDeclaredDay(y, m, d)
                                    }
                                }
                            }
                        }

                        DeclarationDivider {}

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            Text {
                                text: "Pièces jointes (facultatif)"
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.Bold
                                color: Appearance.primaryTextColor
                            }
                            AttachmentSlot {
                                objectName: "declarationFileSlot"
                                Layout.fillWidth: true
                                contributions: root.contributions
                                slot: ContributionsState.DeclarationFile
                                title: "Déclaration URSSAF"
                                symbol: "doc.fill"
                                tint: root.systemBlue
                                fileName: root.form ? root.form.declarationFileName : ""
                            }
                            AttachmentSlot {
                                objectName: "paymentFileSlot"
                                Layout.fillWidth: true
                                contributions: root.contributions
                                slot: ContributionsState.PaymentFile
                                title: "Justificatif de paiement"
                                symbol: "checkmark.seal.fill"
                                tint: Appearance.systemGreen
                                fileName: root.form ? root.form.paymentFileName : ""
                            }
                        }

                        NotesEditorCard {
                            objectName: "declarationNotes"
                            Layout.fillWidth: true
                            Layout.bottomMargin: 8
                            minimumHeight: 80
                            text: root.form ? root.form.urssafFormNotes : ""
                            onEdited: (text) => root.form.urssafFormNotes = text
                        }
                    }
                }
            }
        }

        Item { Layout.preferredHeight: 14 }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            GlassButton {
                objectName: "declarationSaveButton"
                Layout.fillWidth: false
                Layout.preferredWidth: 160
                title: root.form && root.form.isEditing ? "Enregistrer" : "Ajouter"
                systemImage: root.form && root.form.isEditing ? "square.and.arrow.down" : "plus"
                isLoading: (!!root.form && root.form.isSaving) || (!!root.sheets && root.sheets.isSaving)
                onClicked: if (!isLoading) root.save()
            }
        }
    }
}
