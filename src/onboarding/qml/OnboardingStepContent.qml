import QtQuick
import VelbraZevi

// The content of one page of the session-creation wizard: step 1 to 7, any
// other number the final screen. The frame gives the step number, the
// spacing of the step's blocks and the launch screen's state.
Loader {
    id: root
    objectName: "onboardingStepContent"
    property int step: 1
    property real spacing: 28
    property LaunchViewState launchState
    property LaunchPalette look

    sourceComponent: step === 1 ? appearance : step === 2 ? identity : step === 3 ? location
                   : step === 4 ? accessCode : step === 5 ? questions : step === 6 ? modules
                   : step === 7 ? company : ready

    Component {
        id: appearance
        AppearanceStep { onboarding: root.launchState.onboarding; look: root.look; spacing: root.spacing }
    }
    Component {
        id: identity
        IdentityStep { onboarding: root.launchState.onboarding; look: root.look; spacing: root.spacing }
    }
    Component {
        id: location
        DatabaseLocationStep { onboarding: root.launchState.onboarding; look: root.look; spacing: root.spacing }
    }
    Component {
        id: accessCode
        AccessCodeStep { onboarding: root.launchState.onboarding; look: root.look; spacing: root.spacing }
    }
    Component {
        id: questions
        SecurityQuestionsStep { onboarding: root.launchState.onboarding; look: root.look; spacing: root.spacing }
    }
    Component {
        id: modules
        ModulesStep { onboarding: root.launchState.onboarding; look: root.look; spacing: root.spacing }
    }
    Component {
        id: company
        CompanyInfoStep { onboarding: root.launchState.onboarding; look: root.look; spacing: root.spacing }
    }
    Component {
        id: ready
        ReadyStep { onboarding: root.launchState.onboarding; look: root.look; spacing: root.spacing }
    }
}
