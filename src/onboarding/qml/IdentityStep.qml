import QtQuick
import QtQuick.Controls
import VelbraZevi

// Step 2: the session's name (required) and its picture: a photo of the
// user's, or one of the preset pictures.
Column {
    id: root
    required property OnboardingState onboarding
    required property LaunchPalette look

    objectName: "identityStep"
    width: parent ? parent.width : 0

    // The name is what the step asks first: its field takes the keyboard
    // once the step is in place (and again when a card over it goes).
    function focusName() {
        if (enabled && visible)
            nameField.field.forceActiveFocus(Qt.OtherFocusReason)
    }
    onEnabledChanged: focusName()
    Component.onCompleted: focusName()

    StepHeader {
        look: root.look
        stepColor: root.look.accent
        symbol: "person.crop.circle.fill"
        title: "Identité de la session"
        subtitle: "Donnez un nom à cette session et ajoutez une photo.\nLe nom s'affichera sur l'écran de verrouillage et la barre d'onglets."
    }

    // The avatar, its popover and the remove button.
    Column {
        width: parent.width
        spacing: 10

        WizardButton {
            id: avatarButton
            objectName: "profileAvatarButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 108
            height: 108
            focusRadius: 54
            onClicked: root.onboarding.showProfileImagePopover = true

            CircleImage {
                objectName: "profileAvatarImage"
                anchors.fill: parent
                visible: root.onboarding.avatarSource !== "" && ready
                source: root.onboarding.avatarSource
            }
            Item {
                objectName: "profileAvatarPlaceholder"
                anchors.fill: parent
                visible: root.onboarding.avatarSource === ""
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: root.look.fgMixed(0.06, 0.04)
                }
                DashedCircle {
                    anchors.fill: parent
                    color: root.look.fgOpacity(0.08)
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        symbol: "camera.fill"
                        size: 24
                        color: root.look.fgMixed(0.5, 0.55)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Ajouter"
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: root.look.fgOpacity(0.3)
                    }
                }
            }
            Rectangle {
                objectName: "profileEditBadge"
                visible: root.onboarding.hasProfilePicture
                x: parent.width - width
                y: parent.height - height
                width: 28
                height: 28
                radius: 14
                color: root.look.accent
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "pencil"
                    size: 12
                    color: "white"
                }
            }

            OnboardingPicturePopover {
                onboarding: root.onboarding
                look: root.look
                // Beside the avatar: below it, the window is too short for it.
                x: avatarButton.width + 14
                y: (avatarButton.height - height) / 2
            }
        }

        WizardButton {
            objectName: "removeProfileImageButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.onboarding.hasProfilePicture
            width: removeLabel.implicitWidth + 8
            height: removeLabel.implicitHeight + 4
            focusRadius: 6
            onClicked: root.onboarding.removeProfileImage()
            Text {
                id: removeLabel
                anchors.centerIn: parent
                text: "Supprimer l'image"
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Qt.rgba(0.92, 0.28, 0.28, 0.8)
            }
        }
    }

    // The name.
    Column {
        width: parent.width
        spacing: 6
        Text {
            leftPadding: 4
            text: "Nom de la session"
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: root.look.fgMixed(0.5, 0.55)
        }
        WizardTextField {
            id: nameField
            objectName: "sessionNameField"
            look: root.look
            width: parent.width
            fontSize: 14
            horizontalPadding: 14
            verticalPadding: 12
            placeholderText: "Ex : Mon entreprise, Freelance…"
            text: root.onboarding.sessionNameInput
            handlesReturn: true
            onEdited: (text) => root.onboarding.sessionNameInput = text
            onSubmitted: root.onboarding.submitSessionName()
        }
    }

    Column {
        width: parent.width
        spacing: 10
        LaunchPrimaryButton {
            objectName: "identityContinueButton"
            width: parent.width
            title: "Continuer"
            icon: "arrow.right"
            isDark: root.look.dark
            disabled: !root.onboarding.canContinueIdentity
            onAction: root.onboarding.goToOnboardingStep(true, 3)
        }
        LaunchBackButton {
            objectName: "identityBackButton"
            width: parent.width
            lvFgDim: root.look.fgOpacity(0.3)
            onAction: root.onboarding.goToOnboardingStep(false, 1)
        }
    }
}
