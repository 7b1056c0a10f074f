import QtQuick
import QtQuick.Controls
import VelbraZevi

// The "…" button of an item and its menu: snooze choices and never show again.
// The menu is made at its first opening: a session may bring thousands of
// toasts and rows at once.
Item {
    id: root
    required property NotificationsState notifications
    required property string itemID
    property Menu menu: null

    objectName: "notificationActionsButton"
    implicitWidth: 22
    implicitHeight: 22

    EllipsisMenuIcon {
        anchors.centerIn: parent
        size: 14
    }
    KeyboardClickArea {
        cornerRadius: 11
        Accessible.name: "Options"
        onActivated: {
            if (!root.menu)
                root.menu = menuComponent.createObject(root)
            root.menu.popup(root, 0, root.height + 2)
        }
    }

    Component {
        id: menuComponent
        Menu {
            objectName: "notificationActionsMenu"
            topPadding: 4
            bottomPadding: 4
            background: Rectangle {
                implicitWidth: 220
                radius: 8
                color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
                border.width: 1
                border.color: Appearance.adaptiveColor(0.1, 0.12)
            }
            NotificationMenuItem {
                text: "Rappeler plus tard"
                enabled: false
            }
            NotificationMenuItem {
                objectName: "notificationSnoozeHour"
                text: "Dans 1 heure"
                onTriggered: root.notifications.snoozeNotification(root.itemID, 3600)
            }
            NotificationMenuItem {
                objectName: "notificationSnoozeFourHours"
                text: "Dans 4 heures"
                onTriggered: root.notifications.snoozeNotification(root.itemID, 14400)
            }
            NotificationMenuItem {
                objectName: "notificationSnoozeDay"
                text: "Demain"
                onTriggered: root.notifications.snoozeNotification(root.itemID, 86400)
            }
            NotificationMenuItem {
                objectName: "notificationSnoozeThreeDays"
                text: "Dans 3 jours"
                onTriggered: root.notifications.snoozeNotification(root.itemID, 259200)
            }
            MenuSeparator {}
            NotificationMenuItem {
                objectName: "notificationNeverShowItem"
                text: "Ne plus jamais afficher"
                symbol: "bell.slash.fill"
                destructive: true
                onTriggered: root.notifications.neverShowNotification(root.itemID)
            }
        }
    }
}
