import QtQuick
import VelbraZevi

// The toast of a new item: a click opens its record; the cross hides the
// toast (the item stays in the centre); it stays while the pointer rests on it.
Item {
    id: root
    required property NotificationsState notifications
    required property notificationRow notification

    objectName: "notificationToast"
    width: 340
    implicitHeight: Math.max(content.implicitHeight + 24, controls.implicitHeight + 20)

    HoverHandler {
        onHoveredChanged: root.notifications.toastHoverChanged(hovered, root.notification.itemID)
    }

    CardShadow {
        anchors.fill: card
        cornerRadius: 14
        blur: 12
        offsetY: 4
        color: Qt.rgba(0, 0, 0, 0.22)
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 14
        color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.14, 0.14, 0.17, 1)
        border.width: 1
        border.color: Qt.rgba(root.notification.tint.r, root.notification.tint.g, root.notification.tint.b, 0.4)
    }

    KeyboardClickArea {
        objectName: "notificationToastOpen"
        Accessible.name: root.notification.title
        onActivated: root.notifications.performNotificationAction(root.notification.itemID)
    }

    Row {
        id: content
        x: 12
        y: 12
        width: controls.x - x - 6
        spacing: 12
        NotificationIconBadge {
            symbol: root.notification.systemIcon
            tint: root.notification.tint
        }
        NotificationTextBlock {
            width: parent.width - 48
            notification: root.notification
            compact: true
        }
    }

    Column {
        id: controls
        x: root.width - width - 10
        y: 10
        spacing: 4
        NotificationCloseButton {
            objectName: "notificationToastHideButton"
            tooltip: "Masquer (reste dans le centre)"
            onClicked: root.notifications.hideNotificationToast(root.notification.itemID)
        }
        NotificationActionsMenu {
            notifications: root.notifications
            itemID: root.notification.itemID
        }
    }
}
