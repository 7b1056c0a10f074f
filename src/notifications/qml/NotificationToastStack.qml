import QtQuick
import QtQml.Models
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
    // A burst of toasts (a session's new items as it is entered) joins the
    // stack one a frame drawn: eight made in one frame held the window past
    // it. Once the stack is full, the rest join at once: none of them is made.
    model: DelegateModel {
        id: toastRows
        model: root.contentView.notifications.toasts
        groups: DelegateModelGroup { id: madeToasts; name: "made" }
        filterOnGroup: "made"
        delegate: NotificationToast {
            notifications: root.contentView.notifications
        }
    }
    // Only while the stack is shown and has its room: made meanwhile, they
    // would all come in on its first frame.
    readonly property bool admitting: toastRows.items.count > madeToasts.count && visible && room > 0
    function admitToast() {
        const items = toastRows.items
        if (root.contentHeight > root.room) {
            items.addGroups(0, items.count, "made")
            return
        }
        for (let i = 0; i < items.count; ++i) {
            if (!items.get(i).inMade) {
                items.addGroups(i, 1, "made")
                return
            }
        }
    }
    // Admitted before the frame's layout, which makes it; the next frame is
    // asked for when toasts come while nothing is drawn.
    Connections {
        target: root.Window.window
        enabled: root.admitting
        function onAfterAnimating() { root.admitToast() }
    }
    onAdmittingChanged: if (admitting && Window.window) Window.window.update()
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
