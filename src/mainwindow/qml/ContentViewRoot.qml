import QtQuick
import QtQuick.Controls
import QtQuick.Window
import VelbraZevi

// The whole content of the main window, drawn from the main view's state, in
// layers from the bottom up: the root layout, the launch screen, the
// disconnection cover, the saving capsule, then the sheets and every card.
Item {
    id: root
    objectName: "contentViewRoot"
    required property ContentView contentView

    // Every colour of the interface follows the session's appearance.
    Binding {
        target: Appearance
        property: "mode"
        value: root.contentView.appearanceMode
    }

    Component.onCompleted: root.contentView.handleMainViewAppear()

    // What Tab focuses scrolls into sight.
    FocusReveal { window: root.Window.window }
    // Qt's own controls and every popup of the window in the appearance's colours.
    WindowPalette { window: root.Window.window; light: Appearance.isLight }
    // The window's one tooltip closes with the control that shows it: a sheet
    // or a picker closed under the pointer leaves no tooltip behind.
    Connections {
        readonly property ToolTip tip: root.ToolTip.toolTip
        target: tip ? tip.parent : null
        ignoreUnknownSignals: true
        function onVisibleChanged() {
            if (tip.parent && !tip.parent.visible)
                tip.close()
        }
    }

    Connections {
        target: root.Window.window
        ignoreUnknownSignals: true
        function onVisibilityChanged(visibility) {
            root.contentView.setWindowFullScreen(visibility === Window.FullScreen)
        }
    }

    RootLayout {
        anchors.fill: parent
        contentView: root.contentView
        // Under the launch screen nothing takes the keyboard focus.
        enabled: !root.contentView.showLaunchOverlay
    }

    SpotlightOverlay {
        anchors.fill: parent
        search: root.contentView.search
    }

    // The guided tour: its invitation, then its bubbles and end card.
    TutorialIntroPopup {
        anchors.fill: parent
        help: root.contentView.help
    }
    TutorialCoachLayer {
        anchors.fill: parent
        help: root.contentView.help
    }

    LaunchOverlay {
        anchors.fill: parent
        contentView: root.contentView
    }

    DisconnectingOverlay {
        id: disconnectingCover
        readonly property bool covering: root.contentView.showDisconnectingOverlay
                                         || root.contentView.showOpeningOverlay
        anchors.fill: parent
        contentView: root.contentView
        text: root.contentView.showDisconnectingOverlay ? "Déconnexion en cours…" : "Ouverture de la session…"
        // Fades in over 0.2 s (an open after 0.15 s: a quick one shows
        // nothing), away as quickly as the main view says.
        opacity: covering ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            SequentialAnimation {
                PauseAnimation {
                    duration: disconnectingCover.covering && !root.contentView.showDisconnectingOverlay ? 150 : 0
                }
                NumberAnimation {
                    duration: disconnectingCover.covering ? 200 : root.contentView.disconnectingFadeOutMs
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    SavingCapsule {
        id: savingCapsule
        readonly property bool shown: root.contentView.isSaving
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height - height - 24 + (shown ? 0 : height + 24)
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
    }

    // The sheets, then every card of the window above them and above the
    // launch and lock screens: a card is never raised out of sight.
    SheetChainHost {
        anchors.fill: parent
        sheets: root.contentView.sheets
        suspended: root.contentView.shell.isLocked || root.contentView.showLaunchOverlay
        locked: root.contentView.shell.isLocked
        feedback: root.contentView.components.appFeedback
        onFeedbackDismissed: root.contentView.components.clearAppFeedback()

        AppAlert {
            objectName: "windowMissingFileAlert"
            isPresented: root.contentView.showMissingFileAlert
            build: () => root.contentView.missingFileAlertConfig()
            onDismissed: root.contentView.showMissingFileAlert = false
        }
        AppAlert {
            objectName: "quitSessionAlert"
            isPresented: root.contentView.showQuitSessionAlert
            build: () => root.contentView.logoutAlertConfig()
            onDismissed: root.contentView.showQuitSessionAlert = false
        }
        AppAlert {
            objectName: "sectionAlert"
            available: !root.contentView.shell.isLocked
            itemKey: root.contentView.sectionAlertKey
            build: () => root.contentView.sectionAlertConfig()
            onDismissed: root.contentView.dismissSectionAlert()
        }
        // Its « Choisir un emplacement… » copies the session: not from the lock screen.
        AppAlert {
            objectName: "saveFailedAlert"
            available: !root.contentView.shell.isLocked
            isPresented: root.contentView.showSaveFailedAlert
            build: () => root.contentView.saveFailedAlertConfig()
            onDismissed: root.contentView.showSaveFailedAlert = false
        }

        AppAlert {
            objectName: "abandonOnboardingForFileAlert"
            isPresented: root.contentView.showAbandonOnboardingForFile
            build: () => root.contentView.abandonOnboardingForFileAlertConfig()
            onDismissed: root.contentView.showAbandonOnboardingForFile = false
        }
        AppAlert {
            objectName: "abandonOnboardingForEntryAlert"
            isPresented: root.contentView.showAbandonOnboardingForEntry
            build: () => root.contentView.abandonOnboardingForEntryAlertConfig()
            onDismissed: root.contentView.showAbandonOnboardingForEntry = false
        }
        AppAlert {
            objectName: "switchSessionAlert"
            isPresented: root.contentView.showSwitchSessionForRecentAlert
            build: () => root.contentView.switchSessionAlertConfig()
            onDismissed: root.contentView.showSwitchSessionForRecentAlert = false
        }
        AppAlert {
            objectName: "alreadyOpenAlert"
            isPresented: root.contentView.showAlreadyOpenAlert
            build: () => root.contentView.alreadyOpenAlertConfig()
            onDismissed: root.contentView.showAlreadyOpenAlert = false
        }
        AppAlert {
            objectName: "newSessionAlert"
            isPresented: root.contentView.showNewSessionAlert
            build: () => root.contentView.newSessionAlertConfig()
            onDismissed: root.contentView.showNewSessionAlert = false
        }
        AppAlert {
            objectName: "sessionFileErrorAlert"
            isPresented: root.contentView.showSessionFileErrorAlert
            build: () => root.contentView.sessionFileErrorAlertConfig()
            onDismissed: root.contentView.showSessionFileErrorAlert = false
        }
    }
}
