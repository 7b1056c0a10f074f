import QtQuick
import VelbraZevi

// Step 3: where the session file goes. A folder whose volume has less than
// 50 Mo free is refused; "Continuer" writes the session into the chosen file.
Column {
    id: root
    required property OnboardingState onboarding
    required property LaunchPalette look

    readonly property color green: Qt.rgba(0.2, 0.75, 0.55, 1)
    readonly property bool chosen: onboarding.step2FileName !== ""

    objectName: "databaseLocationStep"
    width: parent ? parent.width : 0

    StepHeader {
        look: root.look
        stepColor: root.look.accent
        symbol: "folder.badge.plus"
        title: "Emplacement de votre base"
        subtitle: "Choisissez où enregistrer votre fichier .cdb.\nCelui-ci contiendra toutes vos données."
    }

    Column {
        width: parent.width
        spacing: 12

        WizardButton {
            objectName: "databaseLocationCard"
            width: parent.width
            height: cardRow.implicitHeight + 28
            focusRadius: 14
            onClicked: root.onboarding.chooseDatabaseLocation()

            Rectangle {
                anchors.fill: parent
                radius: 14
                color: root.look.fgMixed(0.06, 0.04)
                border.width: 1
                border.color: root.chosen ? root.look.withAlpha(root.green, 0.4) : root.look.fgOpacity(0.08)
            }
            Row {
                id: cardRow
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32
                spacing: 12
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: root.chosen ? "checkmark.circle.fill" : "folder"
                    size: 18
                    color: root.chosen ? root.green : root.look.fgMixed(0.5, 0.55)
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 18 - 11 - 2 * parent.spacing
                    spacing: 2
                    Text {
                        objectName: "databaseLocationTitle"
                        width: parent.width
                        elide: Text.ElideMiddle
                        text: root.chosen ? root.onboarding.step2FileName : "Choisir un emplacement…"
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: root.chosen ? Font.DemiBold : Font.Medium
                        color: root.chosen ? root.look.fg : root.look.fgMixed(0.5, 0.55)
                    }
                    Text {
                        objectName: "databaseLocationFolder"
                        visible: root.chosen
                        width: parent.width
                        elide: Text.ElideMiddle
                        text: root.onboarding.step2FolderPath
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: root.look.fgMixed(0.5, 0.55)
                    }
                }
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.right"
                    size: 11
                    color: root.look.fgOpacity(0.3)
                }
            }
        }

        WizardMessageLine {
            objectName: "databaseLocationError"
            text: root.onboarding.step2Error
        }
    }

    Column {
        width: parent.width
        spacing: 10
        LaunchPrimaryButton {
            objectName: "locationContinueButton"
            width: parent.width
            title: root.onboarding.isSavingLocation ? "Enregistrement…" : "Continuer"
            icon: "arrow.right"
            isDark: root.look.dark
            disabled: !root.chosen || root.onboarding.isSavingLocation
            onAction: root.onboarding.confirmDatabaseLocation()
        }
        LaunchBackButton {
            objectName: "locationBackButton"
            width: parent.width
            lvFgDim: root.look.fgOpacity(0.3)
            onAction: root.onboarding.goToOnboardingStep(false, 2)
        }
    }
}
