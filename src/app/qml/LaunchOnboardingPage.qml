import QtQuick
import QtQuick.Controls
import VelbraZevi

// The frame of one step of the session-creation wizard: the back button of the
// first step, the seven progress capsules and the step's content, centred in
// a column at most 520 points wide (scrolling when a step is taller than the
// window). Escape leaves the wizard for the session picker, asking first once
// the session is under way.
Item {
    id: root
    objectName: "launchOnboardingPage"
    required property LaunchViewState launchState
    required property LaunchPalette look
    // The wizard's step: 1 to 7, any other number is the final screen.
    property int step: 1

    readonly property OnboardingState onboarding: launchState.onboarding
    // Spacing between the elements of each step's content.
    readonly property int stepSpacing: step >= 1 && step <= 6 ? 28 : (step === 7 ? 24 : 32)
    readonly property bool current: launchState.onboardingStep === step && StackView.status === StackView.Active

    // First in the keyboard's order, drawn above the page.
    LaunchCornerBackButton {
        objectName: "onboardingBackButton"
        z: 1
        visible: root.step === 1
        enabled: root.current && !root.onboarding.showLeaveAlert
        look: root.look
        onClicked: root.launchState.leaveOnboarding()
    }

    Flickable {
        id: flick
        objectName: "onboardingFlickable"
        anchors.fill: parent
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        contentWidth: width
        contentHeight: Math.max(height, column.height + 80)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            objectName: "onboardingStepColumn"
            x: (flick.width - width) / 2
            y: Math.max(40, (flick.height - height) / 2)
            width: Math.min(520, flick.width)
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
                // Only the page in place acts (its main button answers Return),
                // and nothing under the confirmation card.
                enabled: root.current && !root.onboarding.showLeaveAlert
                width: parent.width
                step: root.step
                spacing: root.stepSpacing
                launchState: root.launchState
                look: root.look
            }
        }

        // The control that takes the keyboard focus stays in sight.
        function reveal(item) {
            if (!item || !item.visible)
                return
            const top = item.mapToItem(column, 0, 0).y + column.y
            const bottom = top + item.height
            if (top < contentY + 20)
                contentY = Math.max(0, top - 20)
            else if (bottom > contentY + height - 20)
                contentY = Math.min(contentHeight - height, bottom - height + 20)
        }
        Connections {
            target: root.Window.window
            enabled: root.current
            function onActiveFocusItemChanged() {
                const item = root.Window.activeFocusItem
                for (let p = item; p; p = p.parent) {
                    if (p === column) {
                        flick.reveal(item)
                        return
                    }
                }
            }
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: root.current && root.step <= 7 && !root.onboarding.showLeaveAlert
                 && !root.onboarding.showProfileImagePopover
        onActivated: root.onboarding.requestLeave(root.step)
    }
    Shortcut {
        sequence: "Escape"
        enabled: root.current && root.onboarding.showLeaveAlert
        onActivated: root.onboarding.showLeaveAlert = false
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.current && root.onboarding.showLeaveAlert
        onActivated: root.onboarding.confirmLeave()
    }

    AppAlert {
        objectName: "leaveOnboardingAlert"
        isPresented: root.onboarding.showLeaveAlert
        build: () => leaveConfig
        onDismissed: root.onboarding.showLeaveAlert = false
    }
    AppAlertConfig {
        id: leaveConfig
        icon: "exclamationmark.triangle.fill"
        iconColor: root.look.orange
        title: "Quitter la création de session ?"
        message: "Une nouvelle session est en cours de création. Si vous quittez maintenant, votre progression ne sera pas enregistrée."
        AppDialogButton {
            label: "Quitter quand même"
            role: AppDialogButton.Destructive
            onTriggered: root.onboarding.confirmLeave()
        }
        AppDialogButton {
            label: "Continuer"
            role: AppDialogButton.Cancel
        }
    }
}
