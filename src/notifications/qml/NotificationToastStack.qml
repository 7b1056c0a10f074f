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
    // At most the window's height: the toasts beyond are not made (a session
    // may bring thousands at once), and a sentence under the stack says so.
    readonly property real room: parent ? parent.height - 2 * anchors.topMargin - 40 : 600
    height: Math.min(contentHeight, Math.max(0, room))
    clip: contentHeight > height
    interactive: false
    // Never scrolled: no toast is made beyond what the stack shows.
    cacheBuffer: 0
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

    Text {
        objectName: "notificationToastOverflow"
        parent: root.parent
        anchors.top: root.bottom
        anchors.topMargin: 6
        anchors.right: root.right
        width: root.width
        visible: root.count > 0 && root.contentHeight > root.height
        text: root.count + " notifications à la fois : celles qui ne tiennent pas ici sont dans le centre des notifications (la cloche)."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignRight
        font.pixelSize: 11
        color: Appearance.secondaryTextColor
    }
}
