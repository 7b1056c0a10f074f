import QtQuick
import QtQuick.Controls
import VelbraZevi

// The notification bell: the number of pending notifications (at most 99 on
// the badge) and the notification centre's switch.
Item {
    id: root
    required property NavigationState navigation

    objectName: "notificationBellButton"
    implicitWidth: 34
    implicitHeight: 34

    SymbolIcon {
        objectName: "notificationBellIcon"
        anchors.centerIn: parent
        symbol: root.navigation.bellSymbol
        size: 13
        color: Appearance.secondaryTextColor
    }

    Rectangle {
        objectName: "notificationBellBadge"
        visible: root.navigation.bellBadgeText.length > 0
        x: parent.width - width + 4
        y: -4
        implicitWidth: Math.max(badgeText.implicitWidth + 10, height)
        implicitHeight: badgeText.implicitHeight + 4
        radius: height / 2
        color: Qt.rgba(0.95, 0.3, 0.3, 1)
        Text {
            id: badgeText
            objectName: "notificationBellBadgeText"
            anchors.centerIn: parent
            text: root.navigation.bellBadgeText
            textFormat: Text.PlainText
            font.pixelSize: 9
            font.weight: Font.ExtraBold
            color: "white"
        }
    }

    KeyboardClickArea {
        id: mouse
        Accessible.name: "Notifications"
        hoverEnabled: true
        onActivated: root.navigation.toggleNotificationCenter()
    }
    // Not over the centre it opened, whose title says the same.
    ToolTip.visible: mouse.containsMouse && !navigation.isNotifCenterOpen
    ToolTip.delay: 500
    ToolTip.text: navigation.bellTooltip
}
