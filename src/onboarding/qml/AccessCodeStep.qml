import QtQuick
import QtQuick.Controls
import VelbraZevi

// Step 4: the session code, typed twice in masked fields. Return in the first
// field goes to the second; Return in the second stores the code.
Column {
    id: root
    required property OnboardingState onboarding
    required property LaunchPalette look

    readonly property color red: Qt.rgba(0.95, 0.4, 0.35, 1)

    objectName: "accessCodeStep"
    width: parent ? parent.width : 0

    StepHeader {
        look: root.look
        stepColor: root.look.violet
        symbol: "lock.shield.fill"
        title: "Code d'accès"
        subtitle: "Créez un code pour protéger votre session.\nIl vous sera demandé à l'ouverture du logiciel."
    }

    Column {
        width: parent.width
        spacing: 10

        WizardTextField {
            id: codeField
            objectName: "codeField"
            look: root.look
            width: parent.width
            radius: 14
            fontSize: 14
            horizontalPadding: 16
            verticalPadding: 13
            echoMode: TextInput.Password
            placeholderText: "Code d'accès"
            text: root.onboarding.code
            handlesReturn: true
            onEdited: (text) => root.onboarding.code = text
            onSubmitted: confirmField.field.forceActiveFocus()
            field.onActiveFocusChanged: if (field.activeFocus) root.onboarding.codeFocus = "password"
        }
        WizardTextField {
            id: confirmField
            objectName: "codeConfirmField"
            look: root.look
            width: parent.width
            radius: 14
            fontSize: 14
            horizontalPadding: 16
            verticalPadding: 13
            echoMode: TextInput.Password
            placeholderText: "Confirmer le code"
            text: root.onboarding.codeConfirm
            alerting: root.onboarding.confirmationDiffers
            outlineColor: alerting ? root.look.withAlpha(root.red, 0.6) : root.look.fgOpacity(0.08)
            handlesReturn: true
            onEdited: (text) => root.onboarding.codeConfirm = text
            onSubmitted: root.onboarding.saveAccessCode()
            field.onActiveFocusChanged: if (field.activeFocus) root.onboarding.codeFocus = "confirm"
        }
        WizardMessageLine {
            objectName: "codeErrorLine"
            leading: true
            text: root.onboarding.codeError
        }
    }

    Column {
        width: parent.width
        spacing: 10
        LaunchPrimaryButton {
            objectName: "codeContinueButton"
            width: parent.width
            title: "Continuer"
            icon: "arrow.right"
            isDark: root.look.dark
            disabled: !root.onboarding.canSubmitCode
            onAction: root.onboarding.saveAccessCode()
        }
        LaunchBackButton {
            objectName: "codeBackButton"
            width: parent.width
            lvFgDim: root.look.fgOpacity(0.3)
            onAction: root.onboarding.goToOnboardingStep(false, 3)
        }
    }
}
