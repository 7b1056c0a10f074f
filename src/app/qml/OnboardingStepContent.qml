import QtQuick
import VelbraZevi

// Placeholder of the wizard's step views (appearance, identity, file location,
// session code, security questions, modules, company details, final screen):
// they come with the session-creation wizard. The frame gives each the step
// number, the spacing of its elements and the launch screen's state.
Column {
    id: root
    objectName: "onboardingStepContent"
    property int step: 1
    property LaunchViewState launchState
    property LaunchPalette look
}
