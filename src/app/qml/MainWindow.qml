import QtQuick
import QtQuick.Controls
import QtQuick.Window
import VelbraZevi

// The main window. Its content is fixed at 1280 × 920 under the menu bar; the
// application delegate shows it when the splash ends.
ApplicationWindow {
    id: mainWindow
    objectName: "mainWindow"

    width: 1280
    height: 920 + menuBar.implicitHeight
    visible: false
    title: "Velbra Zevi"
    color: "#1c1c1e"

    // Qt's own controls (fields, spin boxes, menus, tooltips) and every popup
    // of the window read the application palette, which the appearance sets.

    // The help window, while it is open.
    property Window helpWindow: null

    function openHelp() {
        if (!helpWindow)
            helpWindow = helpComponent.createObject(null)
        helpWindow.show()
        helpWindow.raise()
        helpWindow.requestActivate()
    }

    menuBar: ShellMenuBar {
        onHelpRequested: mainWindow.openHelp()
        onQuitRequested: mainWindow.close()
        onClearCachesRequested: mainWindow.askToClearCaches()
    }

    // The main view, given by the application. Its root layout (sidebar, tabs,
    // page, overlays, launch screen) fills the 1280 × 920 content area under
    // the menu bar.
    property ContentView contentView: null

    Item {
        id: mainViewHost
        objectName: "mainViewHost"
        anchors.fill: parent

        Loader {
            anchors.fill: parent
            active: mainWindow.contentView !== null
            sourceComponent: ContentViewRoot {
                contentView: mainWindow.contentView
            }
        }
    }

    Component {
        id: helpComponent
        HelpWindow {
            onClosing: destroy()
        }
    }

    // Closing while a new session is being created asks first.
    property bool closeConfirmed: false
    property bool showCloseAlert: false
    onClosing: (close) => {
        if (AppLaunchState.onboardingInProgress && !closeConfirmed) {
            close.accepted = false
            showCloseAlert = true
            return
        }
        if (helpWindow)
            helpWindow.close()
    }

    AppAlert {
        objectName: "closeAlert"
        parent: Overlay.overlay
        isPresented: mainWindow.showCloseAlert
        build: () => closeConfig
        onDismissed: mainWindow.showCloseAlert = false
    }
    AppAlertConfig {
        id: closeConfig
        icon: "exclamationmark.triangle.fill"
        iconColor: Qt.rgba(0.95, 0.55, 0.2, 1)
        title: "Quitter la création de session ?"
        message: "Une nouvelle session est en cours de création. Si vous fermez maintenant, votre progression ne sera pas enregistrée."
        AppDialogButton {
            label: "Quitter quand même"
            role: AppDialogButton.Destructive
            onTriggered: {
                AppLaunchState.onboardingInProgress = false
                mainWindow.closeConfirmed = true
                mainWindow.close()
            }
        }
        AppDialogButton {
            label: "Continuer"
            role: AppDialogButton.Cancel
        }
    }

    // "Vider les caches…": measure, confirm, clear, tell the outcome.
    property bool showCacheAlert: false
    property bool showCacheOutcome: false
    property string cacheSizeText: ""
    property cacheAlert cacheOutcome

    function askToClearCaches() {
        cacheSizeText = AppCommands.cacheSizeText()
        showCacheAlert = true
    }

    AppAlert {
        objectName: "cacheAlert"
        parent: Overlay.overlay
        isPresented: mainWindow.showCacheAlert
        build: () => cacheConfig
        onDismissed: mainWindow.showCacheAlert = false
    }
    AppAlertConfig {
        id: cacheConfig
        icon: "trash"
        iconColor: Qt.rgba(0.3, 0.55, 1.0, 1)
        title: AppCommands.cacheConfirmation(mainWindow.cacheSizeText).title
        message: AppCommands.cacheConfirmation(mainWindow.cacheSizeText).message
        AppDialogButton {
            label: "Vider les caches"
            role: AppDialogButton.Default
            onTriggered: {
                mainWindow.cacheOutcome = AppCommands.clearCaches(mainWindow.cacheSizeText)
                mainWindow.showCacheOutcome = true
            }
        }
        AppDialogButton {
            label: "Annuler"
            role: AppDialogButton.Cancel
        }
    }

    AppAlert {
        objectName: "cacheOutcomeAlert"
        parent: Overlay.overlay
        isPresented: mainWindow.showCacheOutcome
        build: () => cacheOutcomeConfig
        onDismissed: mainWindow.showCacheOutcome = false
    }
    AppAlertConfig {
        id: cacheOutcomeConfig
        icon: mainWindow.cacheOutcome.succeeded ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"
        iconColor: mainWindow.cacheOutcome.succeeded ? Qt.rgba(0.2, 0.75, 0.4, 1) : Qt.rgba(0.95, 0.55, 0.2, 1)
        title: mainWindow.cacheOutcome.title
        message: mainWindow.cacheOutcome.message
        AppDialogButton {
            label: "OK"
            role: AppDialogButton.Default
        }
    }
}
