import QtQuick
import QtQuick.Controls
import VelbraZevi

// The launch screen: session picker, lock page, creation wizard. It stands
// over the main view until the user holds an unlocked session; its state
// lives in a LaunchViewState of its own, new with each launch screen.
Item {
    id: root
    objectName: "launchView"
    required property ContentView contentView
    readonly property LaunchViewState launchState: launch

    LaunchViewState {
        id: launch
        objectName: "launchViewState"
        contentView: root.contentView
        onCompleted: (keepLocked) => root.contentView.completeLaunch(keepLocked)
        onKeyboardFocusDropped: {
            if (root.Window.activeFocusItem)
                root.forceActiveFocus()
        }
    }

    LaunchPalette {
        id: launchLook
        dark: launch.isDark
    }

    Component.onCompleted: launch.appear()
    Component.onDestruction: launch.disappear()
    onVisibleChanged: if (!visible) launch.disappear()

    // The background, from the top-leading to the bottom-trailing corner.
    LaunchBackground {
        objectName: "launchBackground"
        anchors.fill: parent
        dark: launchLook.dark
    }

    // The page of the phase. Each page comes in and goes out by its own
    // transition: the wizard's steps and the picker slide (the picker fades
    // next to the lock page), the lock page and the empty first page fade.
    StackView {
        id: pages
        objectName: "launchPages"
        anchors.fill: parent
        focus: true
        // Under the beta welcome nothing takes the keyboard.
        enabled: !launch.showBetaWelcome

        readonly property int duration: Math.max(1, launch.phaseAnimationMs)
        property real enterFrom: 0
        property real exitTo: 0

        function kindOf(key) {
            if (key.startsWith("step_"))
                return "slide"
            if (key === "sessionPicker")
                return launch.lockScreenAdjacent ? "fade" : "slide"
            return "fade"
        }
        function componentOf(key) {
            if (key.startsWith("step_"))
                return onboardingPage
            if (key === "sessionPicker")
                return pickerPage
            if (key === "lockScreen")
                return lockPage
            return loadingPage
        }
        property string shownKey: ""

        function show(key) {
            const leaving = shownKey
            shownKey = key
            const forward = launch.slideForward
            enterFrom = kindOf(key) === "slide" ? (forward ? width : -width) : 0
            exitTo = leaving !== "" && kindOf(leaving) === "slide" ? (forward ? -width : width) : 0
            replaceEnter = enterFrom !== 0 ? slideIn : fadeIn
            replaceExit = exitTo !== 0 ? slideOut : fadeOut
            const properties = key.startsWith("step_") ? {step: launch.onboardingStep} : {}
            const operation = launch.phaseAnimationMs > 0 && leaving !== "" ? StackView.Transition : StackView.Immediate
            if (depth === 0)
                push(componentOf(key), properties, StackView.Immediate)
            else
                replace(componentOf(key), properties, operation)
        }

        Component.onCompleted: show(launch.pageKey)
        Connections {
            target: launch
            function onPageKeyChanged() { pages.show(launch.pageKey) }
        }

        Transition {
            id: fadeIn
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: pages.duration; easing.type: Easing.InOutQuad }
        }
        Transition {
            id: fadeOut
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: pages.duration; easing.type: Easing.InOutQuad }
        }
        Transition {
            id: slideIn
            NumberAnimation { property: "x"; from: pages.enterFrom; to: 0; duration: pages.duration; easing.type: Easing.InOutQuad }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: pages.duration; easing.type: Easing.InOutQuad }
        }
        Transition {
            id: slideOut
            NumberAnimation { property: "x"; from: 0; to: pages.exitTo; duration: pages.duration; easing.type: Easing.InOutQuad }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: pages.duration; easing.type: Easing.InOutQuad }
        }
    }

    Component {
        id: loadingPage
        Item { objectName: "launchLoadingPage" }
    }
    Component {
        id: pickerPage
        LaunchSessionPicker {
            launchState: launch
            look: launchLook
        }
    }
    Component {
        id: lockPage
        LaunchLockPage {
            launchState: launch
            look: launchLook
            contentView: root.contentView
        }
    }
    Component {
        id: onboardingPage
        LaunchOnboardingPage {
            launchState: launch
            look: launchLook
        }
    }

    // The beta welcome popup, in front of every page.
    BetaWelcomePopup {
        anchors.fill: parent
        z: 100
        shown: launch.showBetaWelcome
        contactEmail: launch.contactEmail
        onDismiss: launch.setBetaWelcomeVisible(false)
        onNeverShow: launch.dismissBetaWelcomeForever()
    }

    AppAlert {
        objectName: "missingFileAlert"
        isPresented: launch.showMissingFileAlert
        build: () => missingFileConfig
        onDismissed: launch.showMissingFileAlert = false
    }
    AppAlertConfig {
        id: missingFileConfig
        icon: "doc.badge.exclamationmark"
        iconColor: launchLook.orange
        title: "Fichier introuvable"
        message: launch.missingFileMessage
        AppDialogButton {
            label: "Supprimé"
            role: AppDialogButton.Destructive
            onTriggered: launch.forgetMissingFile()
        }
        AppDialogButton {
            label: "Choisir le nouvel emplacement"
            role: AppDialogButton.Default
            onTriggered: launch.relocateMissingFile()
        }
    }

    AppAlert {
        objectName: "openFailedAlert"
        isPresented: launch.showOpenFailedAlert
        build: () => openFailedConfig
        onDismissed: launch.showOpenFailedAlert = false
    }
    AppAlertConfig {
        id: openFailedConfig
        icon: "exclamationmark.triangle.fill"
        iconColor: launchLook.orange
        title: "Ouverture impossible"
        message: launch.openFailedMessage
        AppDialogButton {
            label: "OK"
            role: AppDialogButton.Default
        }
    }

    AppAlert {
        objectName: "loadErrorAlert"
        isPresented: launch.showLoadErrorAlert
        build: () => loadErrorConfig
        onDismissed: launch.showLoadErrorAlert = false
    }
    AppAlert {
        objectName: "startNoticeAlert"
        // After the card of an unreadable file, never under it.
        isPresented: launch.showStartNoticeAlert && !launch.showLoadErrorAlert
        build: () => startNoticeConfig
        onDismissed: launch.showStartNoticeAlert = false
    }
    AppAlertConfig {
        id: startNoticeConfig
        icon: "doc.badge.exclamationmark"
        iconColor: launchLook.orange
        title: launch.startNoticeTitle
        message: launch.startNoticeMessage
        AppDialogButton {
            label: "OK"
            role: AppDialogButton.Default
        }
    }
    AppAlertConfig {
        id: loadErrorConfig
        icon: "exclamationmark.triangle.fill"
        iconColor: launchLook.orange
        title: "Session illisible"
        message: launch.loadErrorMessage
        AppDialogButton {
            label: "OK"
            role: AppDialogButton.Default
        }
    }
}
