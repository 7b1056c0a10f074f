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
        onClearCachesRequested: cacheClearing.start()
    }

    // The main view's root layout goes here.
    Item {
        id: mainViewHost
        objectName: "mainViewHost"
        anchors.fill: parent
    }

    Component {
        id: helpComponent
        HelpWindow {
            onClosing: destroy()
        }
    }

    // Closing while a new session is being created asks first.
    property bool closeConfirmed: false
    onClosing: (close) => {
        if (AppLaunchState.onboardingInProgress && !closeConfirmed) {
            close.accepted = false
            closeAlert.open()
            return
        }
        if (helpWindow)
            helpWindow.close()
    }

    ShellAlert {
        id: closeAlert
        objectName: "closeAlert"
        title: "Quitter la création de session ?"
        message: "Une nouvelle session est en cours de création. Si vous fermez maintenant, votre progression ne sera pas enregistrée."
        buttons: ["Quitter quand même", "Continuer"]
        defaultIndex: 1
        onAnswered: (index) => {
            if (index !== 0)
                return
            AppLaunchState.onboardingInProgress = false
            mainWindow.closeConfirmed = true
            mainWindow.close()
        }
    }

    // "Vider les caches…": measure, confirm, clear, tell the outcome.
    QtObject {
        id: cacheClearing
        property string sizeText: ""
        function start() {
            sizeText = AppCommands.cacheSizeText()
            const text = AppCommands.cacheConfirmation(sizeText)
            cacheAlert.title = text.title
            cacheAlert.message = text.message
            cacheAlert.open()
        }
    }

    ShellAlert {
        id: cacheAlert
        objectName: "cacheAlert"
        buttons: ["Vider les caches", "Annuler"]
        onAnswered: (index) => {
            if (index !== 0)
                return
            const outcome = AppCommands.clearCaches(cacheClearing.sizeText)
            cacheOutcomeAlert.title = outcome.title
            cacheOutcomeAlert.message = outcome.message
            cacheOutcomeAlert.open()
        }
    }

    ShellAlert {
        id: cacheOutcomeAlert
        objectName: "cacheOutcomeAlert"
        buttons: ["OK"]
    }
}
