import QtQuick
import VelbraZevi

// The toasts, top-trailing, oldest on top; only the toasts take clicks.
ListView {
    id: root
    required property ContentView contentView

    objectName: "notificationToastStack"
    anchors.top: parent.top
    anchors.right: parent.right
    anchors.topMargin: 16
    anchors.rightMargin: 16
    width: 340
    height: contentHeight
    interactive: false
    spacing: 10
    model: contentView.notifications.toasts
    delegate: NotificationToast {
        notifications: root.contentView.notifications
    }
    add: Transition {
        NumberAnimation { property: "x"; from: 360; to: 0; duration: 250; easing.type: Easing.OutQuad }
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.OutQuad }
    }
    remove: Transition {
        NumberAnimation { property: "x"; to: 360; duration: 250; easing.type: Easing.OutQuad }
        NumberAnimation { property: "opacity"; to: 0; duration: 250; easing.type: Easing.OutQuad }
    }
    displaced: Transition { NumberAnimation { property: "y"; duration: 250; easing.type: Easing.OutQuad } }
}
