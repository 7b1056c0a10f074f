import QtQuick
import VelbraZevi

// The frame of one step of the session-creation wizard: the back button of the
// first step, the seven progress capsules and the step's content, centred in
// a column at most 520 points wide.
Item {
    id: root
    objectName: "launchOnboardingPage"
    required property LaunchViewState launchState
    required property LaunchPalette look
    // The wizard's step: 1 to 7, any other number is the final screen.
    property int step: 1

    // Spacing between the elements of each step's content.
    readonly property int stepSpacing: step >= 1 && step <= 6 ? 28 : (step === 7 ? 24 : 32)

    Item {
        anchors.fill: parent
        anchors.leftMargin: 40
        anchors.rightMargin: 40

        Column {
            objectName: "onboardingStepColumn"
            anchors.centerIn: parent
            width: Math.min(520, parent.width)
            spacing: 32

            Row {
                objectName: "onboardingProgress"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.step <= 7
                spacing: 8
                Repeater {
                    model: 7
                    Rectangle {
                        required property int index
                        readonly property bool current: index + 1 === root.step
                        objectName: "progressCapsule" + (index + 1)
                        width: current ? 22 : 8
                        height: 8
                        radius: 4
                        color: current ? root.look.accent : root.look.fgOpacity(0.08)
                        Behavior on width { SpringAnimation { spring: 5; damping: 0.5 } }
                    }
                }
            }

            OnboardingStepContent {
                width: parent.width
                step: root.step
                spacing: root.stepSpacing
                launchState: root.launchState
                look: root.look
            }
        }
    }

    LaunchCornerBackButton {
        objectName: "onboardingBackButton"
        visible: root.step === 1 && root.launchState.showOnboardingBackButton
        look: root.look
        onClicked: root.launchState.leaveOnboarding()
    }
}
