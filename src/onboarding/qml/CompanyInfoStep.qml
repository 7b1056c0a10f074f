import QtQuick
import VelbraZevi

// Step 7 (optional): the company as quotes, invoices and the receipts book
// show it, and its logo.
Column {
    id: root
    required property OnboardingState onboarding
    required property LaunchPalette look

    readonly property color stepColor: Qt.rgba(0.2, 0.7, 0.55, 1)
    readonly property bool hasLogo: onboarding.companyLogoSource.toString() !== ""

    objectName: "companyInfoStep"
    width: parent ? parent.width : 0

    component CompanyField: WizardTextField {
        look: root.look
        radius: 10
        horizontalPadding: 12
        verticalPadding: 10
    }

    StepHeader {
        look: root.look
        stepColor: root.stepColor
        symbol: "building.2.fill"
        title: "Informations entreprise"
        subtitle: "Ces informations apparaîtront sur vos factures, devis et livre de recettes.\nModifiables à tout moment dans les réglages."
    }

    Rectangle {
        objectName: "optionalStepTag"
        anchors.horizontalCenter: parent.horizontalCenter
        width: tagRow.implicitWidth + 24
        height: tagRow.implicitHeight + 12
        radius: height / 2
        color: root.look.withAlpha(root.stepColor, 0.1)
        border.width: 1
        border.color: root.look.withAlpha(root.stepColor, 0.25)
        Row {
            id: tagRow
            anchors.centerIn: parent
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "sparkle"
                size: 10
                color: root.stepColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Étape facultative — vous pouvez passer"
                font.pixelSize: 11
                font.weight: Font.Medium
                color: root.stepColor
            }
        }
    }

    Column {
        width: parent.width
        spacing: 8

        // The logo card.
        Rectangle {
            objectName: "companyLogoCard"
            width: parent.width
            height: 56 + 24
            radius: 12
            color: root.look.fgMixed(0.06, 0.04)
            border.width: 1
            border.color: root.look.fgOpacity(0.08)

            Row {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24
                spacing: 14
                WizardButton {
                    objectName: "companyLogoButton"
                    width: 56
                    height: 56
                    focusRadius: 10
                    onClicked: root.onboarding.chooseCompanyLogo()
                    Image {
                        objectName: "companyLogoImage"
                        anchors.fill: parent
                        visible: root.hasLogo
                        source: root.onboarding.companyLogoSource
                        fillMode: Image.PreserveAspectFit
                        sourceSize.width: 112
                        sourceSize.height: 112
                        asynchronous: true
                        cache: false
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: !root.hasLogo
                        radius: 10
                        color: root.look.fgMixed(0.06, 0.04)
                        DashedRoundedRect {
                            anchors.fill: parent
                            radius: 10
                            color: root.look.fgOpacity(0.08)
                        }
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: "photo.badge.plus"
                            size: 18
                            color: root.look.fgMixed(0.5, 0.55)
                        }
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 56 - (removeLogo.visible ? removeLogo.width + parent.spacing : 0) - parent.spacing
                    spacing: 2
                    Text {
                        objectName: "companyLogoTitle"
                        text: root.hasLogo ? "Logo sélectionné" : "Logo de l'entreprise"
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: root.look.fg
                    }
                    Text {
                        text: root.hasLogo ? "Cliquer pour changer" : "PNG ou SVG recommandé"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: root.look.fgMixed(0.5, 0.55)
                    }
                }
                WizardButton {
                    id: removeLogo
                    objectName: "removeCompanyLogoButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.hasLogo
                    width: 20
                    height: 20
                    focusRadius: 10
                    onClicked: root.onboarding.removeCompanyLogo()
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: "xmark.circle.fill"
                        size: 16
                        color: root.look.fgOpacity(0.3)
                    }
                }
            }
        }

        Column {
            width: parent.width
            spacing: 6
            Row {
                width: parent.width
                spacing: 6
                CompanyField {
                    objectName: "companyDisplayNameField"
                    width: (parent.width - parent.spacing) / 2
                    placeholderText: "Nom affiché (ex : Studio Créatif)"
                    text: root.onboarding.companyDisplayName
                    onEdited: (text) => root.onboarding.companyDisplayName = text
                }
                CompanyField {
                    objectName: "companyOwnerNameField"
                    width: (parent.width - parent.spacing) / 2
                    placeholderText: "Propriétaire"
                    text: root.onboarding.companyOwnerName
                    onEdited: (text) => root.onboarding.companyOwnerName = text
                }
            }
            Row {
                width: parent.width
                spacing: 6
                CompanyField {
                    objectName: "companyLegalStatusField"
                    width: (parent.width - parent.spacing) / 2
                    placeholderText: "Statut juridique (ex : Micro-entrepreneur)"
                    text: root.onboarding.companyLegalStatus
                    onEdited: (text) => root.onboarding.companyLegalStatus = text
                }
                CompanyField {
                    objectName: "companySiretField"
                    width: (parent.width - parent.spacing) / 2
                    placeholderText: "SIRET"
                    text: root.onboarding.companySiret
                    onEdited: (text) => root.onboarding.companySiret = text
                }
            }
            CompanyField {
                objectName: "companyAddress1Field"
                width: parent.width
                placeholderText: "Adresse ligne 1"
                text: root.onboarding.companyAddress1
                onEdited: (text) => root.onboarding.companyAddress1 = text
            }
            CompanyField {
                objectName: "companyAddress2Field"
                width: parent.width
                placeholderText: "Adresse ligne 2 (code postal, ville)"
                text: root.onboarding.companyAddress2
                onEdited: (text) => root.onboarding.companyAddress2 = text
            }
        }
    }

    Column {
        width: parent.width
        spacing: 8
        LaunchPrimaryButton {
            objectName: "companySaveButton"
            width: parent.width
            title: "Enregistrer et continuer"
            icon: "arrow.right"
            isDark: root.look.dark
            onAction: root.onboarding.saveCompanyInfo()
        }
        Row {
            width: parent.width
            spacing: 10
            LaunchBackButton {
                objectName: "companyBackButton"
                width: (parent.width - parent.spacing) / 2
                lvFgDim: root.look.fgOpacity(0.3)
                onAction: root.onboarding.goToOnboardingStep(false, 6)
            }
            WizardButton {
                objectName: "skipCompanyButton"
                width: (parent.width - parent.spacing) / 2
                height: 36
                focusRadius: 10
                onClicked: root.onboarding.goToOnboardingStep(true, 8)
                Text {
                    anchors.centerIn: parent
                    text: "Passer cette étape"
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: root.look.fgMixed(0.5, 0.55)
                }
            }
        }
    }
}
