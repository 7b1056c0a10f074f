import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Paramètres documents": the company block with the logo and the legal
// texts, the bank details with the accepted payment methods, the quote and
// invoice statuses and the late-fee line; opened from the receipts book, only
// the company block of its PDF.
SettingsSheetFrame {
    id: root
    objectName: "documentSettingsSheet"
    readonly property DocumentSettingsSheet draft: settings ? settings.documentSettings : null
    readonly property bool receiptsBook: draft !== null && draft.isReceiptsBookMode
    sheet: draft
    heading: "Paramètres " + (!draft ? ""
                              : draft.overrideTitle.length > 0 ? draft.overrideTitle
                              : (settings ? settings.menuTitle("documents").toLowerCase() : ""))

    component Note: Text {
        width: parent ? parent.width : implicitWidth
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 11
        color: Appearance.secondaryTextColor
    }

    SettingsAccordionSection {
        visible: !root.receiptsBook
        sectionKey: "company"
        symbol: "building.2"
        title: "Informations entreprise"
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 12
            RowLayout {
                width: parent.width
                spacing: 12
                Rectangle {
                    objectName: "invoiceLogoBox"
                    Layout.preferredWidth: 130
                    Layout.preferredHeight: 90
                    radius: 14
                    color: "white"
                    clip: true
                    Image {
                        id: logoImage
                        objectName: "invoiceLogoImage"
                        anchors.fill: parent
                        anchors.margins: 10
                        source: root.draft ? root.draft.logoSource : ""
                        fillMode: Image.PreserveAspectFit
                        visible: status === Image.Ready
                    }
                    Column {
                        anchors.centerIn: parent
                        visible: !logoImage.visible
                        Text { text: "VOTRE"; font.pixelSize: 14; font.weight: Font.Bold; color: Qt.rgba(0, 0, 0, 0.35); anchors.horizontalCenter: parent.horizontalCenter }
                        Text { text: "LOGO"; font.pixelSize: 14; font.weight: Font.Bold; color: Qt.rgba(0, 0, 0, 0.35); anchors.horizontalCenter: parent.horizontalCenter }
                    }
                }
                KeyButton {
                    objectName: "chooseLogoButton"
                    Layout.preferredWidth: 160
                    implicitHeight: chooseLogo.implicitHeight
                    cornerRadius: 16
                    accessibleName: "Choisir un logo"
                    onClicked: root.draft.chooseInvoiceLogo()
                    GlassButton { id: chooseLogo; anchors.fill: parent; title: "Choisir un logo"; onClicked: root.draft.chooseInvoiceLogo() }
                }
                KeyButton {
                    objectName: "removeLogoButton"
                    visible: root.draft && root.draft.offersLogoRemoval
                    Layout.preferredWidth: 150
                    implicitHeight: removeLogo.implicitHeight
                    cornerRadius: 16
                    accessibleName: "Retirer le logo"
                    onClicked: root.draft.removeInvoiceLogo()
                    GlassButton { id: removeLogo; anchors.fill: parent; title: "Retirer le logo"; onClicked: root.draft.removeInvoiceLogo() }
                }
                Item { Layout.fillWidth: true }
            }
            Repeater {
                model: [["displayName", "Nom affiché"],
                        ["ownerName", "Nom du gérant"],
                        ["legalStatus", "Statut juridique"],
                        ["siret", "SIRET"],
                        ["addressLine1", "Adresse ligne 1"],
                        ["addressLine2", "Adresse ligne 2"],
                        ["tvaNote", "Note TVA"],
                        ["latePenaltyText", "Pénalités de retard"]]
                delegate: SettingsTextField {
                    required property var modelData
                    objectName: "companyField_" + modelData[0]
                    caption: modelData[1]
                    value: root.draft ? (root.draft.company[modelData[0]] || "") : ""
                    onEdited: (text) => root.draft.setCompanyField(modelData[0], text)
                }
            }
            Column {
                width: parent.width
                spacing: 8
                Text {
                    text: "Texte légal complémentaire"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                    opacity: 0.75
                }
                TabbingTextArea {
                    objectName: "companyField_additionalLegalText"
                    width: parent.width
                    height: 110
                    text: root.draft ? (root.draft.company.additionalLegalText || "") : ""
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 13
                    color: Appearance.primaryTextColor
                    selectByMouse: true
                    background: Rectangle {
                        radius: 16
                        color: Appearance.subtleFill
                        border.width: parent.activeFocus ? 2 : 0
                        border.color: Appearance.accentColor
                    }
                    onTextChanged: if (activeFocus && root.draft) root.draft.setCompanyField("additionalLegalText", text)
                }
            }
        }
    }

    SettingsAccordionSection {
        visible: !root.receiptsBook
        sectionKey: "bankInfo"
        symbol: "building.columns"
        title: "Informations bancaires (factures)"
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 12
            Note { text: "Ces informations s'affichent uniquement sur les factures, en bas de la section de paiement." }
            Repeater {
                model: [["bankName", "Nom de la banque"],
                        ["bankIBAN", "IBAN"],
                        ["bankBIC", "BIC / SWIFT"],
                        ["bankAccountName", "Titulaire du compte (bénéficiaire virement)"]]
                delegate: SettingsTextField {
                    required property var modelData
                    objectName: "companyField_" + modelData[0]
                    caption: modelData[1]
                    value: root.draft ? (root.draft.company[modelData[0]] || "") : ""
                    onEdited: (text) => root.draft.setCompanyField(modelData[0], text)
                }
            }
            Rectangle { width: parent.width; height: 1; color: Appearance.adaptiveColor(0.12, 0.14); opacity: 0.4 }
            AcceptedPaymentMethods { width: parent.width; draft: root.draft }
        }
    }

    SettingsAccordionSection {
        visible: !root.receiptsBook
        sectionKey: "quoteStatuses"
        symbol: "doc.text"
        title: "Statuts devis"
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 10
            Repeater {
                model: root.draft ? root.draft.quoteStatuses : null
                delegate: StatusEditorRow { editor: root.draft.quoteStatuses; width: parent.width }
            }
        }
    }

    SettingsAccordionSection {
        visible: !root.receiptsBook
        sectionKey: "invoiceStatuses"
        symbol: "doc.plaintext"
        title: "Statuts factures"
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 10
            Repeater {
                model: root.draft ? root.draft.invoiceStatuses : null
                delegate: StatusEditorRow { editor: root.draft.invoiceStatuses; width: parent.width }
            }
        }
    }

    SettingsAccordionSection {
        visible: !root.receiptsBook
        sectionKey: "lateChargeSettings"
        symbol: "clock.badge.exclamationmark"
        title: "Frais de retard"
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 14
            Note {
                font.pixelSize: 12
                text: "Ces informations servent de valeur par défaut pour la ligne ajoutée sur la facture lorsque vous appuyez sur « Frais de retard »."
            }
            Column {
                width: parent.width
                spacing: 6
                Text { text: "Titre de la ligne"; font.pixelSize: 11; font.weight: Font.DemiBold; color: Appearance.secondaryTextColor }
                Repeater {
                    model: [["lateChargeLineTitle", "Ex : Frais de retard"]]
                    delegate: SettingsTextField {
                        required property var modelData
                        objectName: "companyField_" + modelData[0]
                        caption: modelData[1]
                        value: root.draft ? (root.draft.company[modelData[0]] || "") : ""
                        onEdited: (text) => root.draft.setCompanyField(modelData[0], text)
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 6
                Text { text: "Description de la ligne"; font.pixelSize: 11; font.weight: Font.DemiBold; color: Appearance.secondaryTextColor }
                Repeater {
                    model: [["lateChargeLineDescription", "Ex : Pénalités de retard de paiement"]]
                    delegate: SettingsTextField {
                        required property var modelData
                        objectName: "companyField_" + modelData[0]
                        caption: modelData[1]
                        value: root.draft ? (root.draft.company[modelData[0]] || "") : ""
                        onEdited: (text) => root.draft.setCompanyField(modelData[0], text)
                    }
                }
            }
        }
    }

    SettingsAccordionSection {
        visible: root.receiptsBook
        sectionKey: "recipeCompany"
        symbol: "building.2"
        title: "Informations entreprise (PDF)"
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 12
            Repeater {
                model: [["companyName", "Nom de l'entreprise"],
                        ["ownerName", "Nom du gérant"],
                        ["legalStatus", "Statut (ex: Micro-entrepreneur, Société RCS…)"],
                        ["siret", "SIRET"],
                        ["addressLine1", "Adresse ligne 1"],
                        ["addressLine2", "Adresse ligne 2"],
                        ["title", "Titre du document"]]
                delegate: SettingsTextField {
                    required property var modelData
                    objectName: "recipeField_" + modelData[0]
                    caption: modelData[1]
                    value: root.draft ? (root.draft.recipe[modelData[0]] || "") : ""
                    onEdited: (text) => root.draft.setRecipeField(modelData[0], text)
                }
            }
        }
    }
}
