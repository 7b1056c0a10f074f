import QtQuick
import VelbraZevi

// One item of the notification centre: a click opens its record; the cross
// hides it for good, the "…" menu snoozes it.
Rectangle {
    id: root
    required property NotificationsState notifications
    required property notificationRow notification

    objectName: "notificationRow"
    implicitHeight: Math.max(content.implicitHeight, controls.implicitHeight) + 28
    radius: 14
    color: Appearance.panelSurfaceColor
    border.width: 1
    border.color: Qt.rgba(notification.tint.r, notification.tint.g, notification.tint.b, 0.22)

    KeyboardClickArea {
        objectName: "notificationRowOpen"
        Accessible.name: root.notification.title
        onActivated: root.notifications.performNotificationAction(root.notification.itemID)
    }

    Row {
        id: content
        x: 16
        y: 14
        width: controls.x - x - 6
        spacing: 12
        NotificationIconBadge {
            symbol: root.notification.systemIcon
            tint: root.notification.tint
        }
        NotificationTextBlock {
            width: parent.width - 48
            notification: root.notification
        }
    }

    Column {
        id: controls
        x: root.width - width - 16
        y: 14
        spacing: 4
        NotificationCloseButton {
            objectName: "notificationNeverShowButton"
            tooltip: "Ne plus jamais afficher"
            onClicked: root.notifications.neverShowNotification(root.notification.itemID)
        }
        NotificationActionsMenu {
            notifications: root.notifications
            itemID: root.notification.itemID
        }
    }
}
