import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import VelbraZevi

// The menu bar of the main window. Session commands post their notification for
// the main view; help, cache clearing and quitting are asked of the window.
T.MenuBar {
    id: bar
    objectName: "menuBar"

    signal helpRequested()
    signal quitRequested()
    signal clearCachesRequested()

    implicitWidth: contentWidth
    implicitHeight: 28
    delegate: ShellMenuBarItem {}

    contentItem: Row {
        Repeater { model: bar.contentModel }
    }
    background: Rectangle {
        color: Appearance.isLight ? "#ececee" : "#242426"
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.10) : Qt.rgba(1, 1, 1, 0.10)
        }
    }

    ShellMenu {
        title: "Velbra Zevi"
        Action {
            objectName: "clearCachesAction"
            text: "Vider les caches…"
            onTriggered: bar.clearCachesRequested()
        }
        ShellMenuSeparator {}
        Action {
            objectName: "quitAction"
            text: "Quitter"
            shortcut: "Ctrl+Q"
            onTriggered: bar.quitRequested()
        }
    }

    ShellMenu {
        title: "Fichier"
        Action {
            objectName: "newAction"
            text: "Nouveau"
            shortcut: "Ctrl+N"
            enabled: MenuCommandsState.canNew
            onTriggered: Notifier.post(Notifier.velbraShortcutNew)
        }
        Action {
            objectName: "editAction"
            text: "Modifier"
            shortcut: "Ctrl+E"
            enabled: MenuCommandsState.canEdit
            onTriggered: Notifier.post(Notifier.velbraShortcutEdit)
        }
        Action {
            objectName: "pdfAction"
            text: "Exporter en PDF"
            shortcut: "Ctrl+P"
            enabled: MenuCommandsState.canPDF
            onTriggered: Notifier.post(Notifier.velbraShortcutPDF)
        }
        ShellMenuSeparator {}
        Action {
            objectName: "newSessionAction"
            text: "Nouvelle session"
            enabled: MenuCommandsState.canNewSession
            onTriggered: Notifier.post(Notifier.velbraShortcutNewSession)
        }
        ShellMenuSeparator {}
        Action {
            objectName: "saveAction"
            text: "Enregistrer"
            shortcut: "Ctrl+S"
            onTriggered: Notifier.post(Notifier.velbraShortcutSave)
        }
        Action {
            objectName: "exportAction"
            text: "Enregistrer sous…"
            shortcut: "Ctrl+Shift+S"
            onTriggered: Notifier.post(Notifier.velbraShortcutExportCDB)
        }
        ShellMenuSeparator {}
        Action {
            objectName: "openAction"
            text: "Ouvrir une base de données…"
            shortcut: "Ctrl+O"
            onTriggered: Notifier.post(Notifier.velbraShortcutOpenCDB)
        }
        Action {
            objectName: "searchAction"
            text: "Rechercher"
            shortcut: "Ctrl+F"
            onTriggered: Notifier.post(Notifier.velbraShortcutFocusSearch)
        }

        ShellMenu {
            id: recentMenu
            objectName: "recentMenu"
            title: "Ouvert récemment"
            readonly property var items: AppCommands.recentItems
            readonly property bool empty: items.length === 0

            Instantiator {
                model: recentMenu.items
                delegate: ShellMenuItem {
                    objectName: "recentItem" + index
                    text: modelData.displayName
                    onTriggered: AppCommands.openRecent(modelData.urlString)
                }
                onObjectAdded: (index, object) => recentMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => recentMenu.removeItem(object)
            }
            // A line hidden in a menu must also take no room.
            ShellMenuItem {
                objectName: "noRecentItem"
                text: "Aucun fichier récent"
                enabled: false
                visible: recentMenu.empty
                height: recentMenu.empty ? implicitHeight : 0
            }
            ShellMenuSeparator {
                visible: !recentMenu.empty
                height: recentMenu.empty ? 0 : implicitHeight
            }
            ShellMenuItem {
                objectName: "clearRecentItem"
                text: "Effacer les éléments récents"
                visible: !recentMenu.empty
                height: recentMenu.empty ? 0 : implicitHeight
                onTriggered: AppCommands.clearRecent()
            }
        }
    }

    ShellMenu {
        title: "Aide"
        Action {
            objectName: "helpAction"
            text: "Aide Velbra Zevi"
            shortcut: "Ctrl+/"
            onTriggered: bar.helpRequested()
        }
    }
}
