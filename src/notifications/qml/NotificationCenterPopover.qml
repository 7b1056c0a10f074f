import QtQuick
import QtQuick.Controls
import VelbraZevi

// The notification centre, dropped from the top-leading corner of the content
// while the bell has it open; a click anywhere else over the content closes it.
// It takes the keyboard while open: Tab turns among its rows, Escape closes it
// and the focus goes back where it was.
FocusTrap {
    id: root
    required property ContentView contentView
    readonly property NotificationsState notifications: contentView.notifications
    readonly property bool open: contentView.navigation.isNotifCenterOpen

    objectName: "notificationCenterPopover"
    // Shown from the first frame of opening, so that it can take the focus.
    visible: open || opacity > 0
    opacity: open ? 1 : 0
    holding: open
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }

    onOpenChanged: {
        if (!open)
            return
        notifications.refreshCenter()
        // Once it shows; the focus goes back where it was when it closes.
        Qt.callLater(() => { if (root.open) root.focusFirst(Qt.PopupFocusReason) })
    }
    Keys.onEscapePressed: root.contentView.navigation.isNotifCenterOpen = false

    MouseArea {
        objectName: "notificationCenterDismissArea"
        anchors.fill: parent
        enabled: root.open
        onClicked: root.contentView.navigation.isNotifCenterOpen = false
    }

    CardShadow {
        anchors.fill: panel
        cornerRadius: 14
        blur: 16
        offsetY: 6
        color: Qt.rgba(0, 0, 0, 0.22)
    }

    Rectangle {
        id: panel
        objectName: "notificationCenterPanel"
        x: 8
        y: 4 + (root.open ? 0 : -12)
        Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
        width: 340
        height: header.height + 1 + root.notifications.listHeight
        radius: 14
        clip: true
        color: Appearance.isLight ? Qt.rgba(0.97, 0.97, 0.98, 1) : Qt.rgba(0.12, 0.12, 0.15, 1)
        border.width: 1
        border.color: Appearance.adaptiveColor(0.62 * 0.18, 0.65 * 0.18)
        Behavior on height { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }

        // Clicks on the panel stay on it.
        MouseArea {
            anchors.fill: parent
        }

        Item {
            id: header
            width: parent.width
            height: 54
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "bell.badge.fill"
                    size: 14
                    color: Appearance.primaryTextColor
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Notifications"
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }
            }
            Rectangle {
                objectName: "notificationCenterCountPill"
                visible: root.notifications.count > 0
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: countLabel.implicitWidth + 16
                implicitHeight: countLabel.implicitHeight + 4
                radius: height / 2
                color: Qt.rgba(0.95, 0.3, 0.3, 1)
                Text {
                    id: countLabel
                    objectName: "notificationCenterCount"
                    anchors.centerIn: parent
                    text: root.notifications.count
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
        }
        Rectangle {
            id: divider
            anchors.top: header.bottom
            width: parent.width
            height: 1
            color: Appearance.adaptiveColor(0.1 * 0.4 * 2.5, 0.12 * 0.4 * 2.5)
            opacity: 0.4
        }

        ListView {
            id: list
            objectName: "notificationCenterList"
            // No rows made ahead of sight (see PageListView).
            cacheBuffer: 0
            anchors.top: divider.bottom
            width: parent.width
            height: root.notifications.listHeight
            visible: count > 0
            clip: true
            model: root.notifications.centerItems
            topMargin: 14
            bottomMargin: 14
            spacing: 10
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
            delegate: NotificationRow {
                x: 16
                width: list.width - 32
                notifications: root.notifications
            }
            remove: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 220; easing.type: Easing.OutQuad } }
            displaced: Transition { NumberAnimation { property: "y"; duration: 250; easing.type: Easing.OutQuad } }
        }

        Column {
            objectName: "notificationCenterEmptyState"
            visible: root.notifications.count === 0
            anchors.top: divider.bottom
            width: parent.width
            height: 110
            topPadding: 22
            spacing: 12
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: "checkmark.seal.fill"
                size: 30
                color: Qt.rgba(0.2, 0.75, 0.55, 1)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Tout est à jour"
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Appearance.secondaryTextColor
            }
        }
    }
}
