import QtQuick
import QtQuick.Controls
import VelbraZevi

// The session button (avatar, name, chevron) with its popover of the other
// recent sessions, and the logout button.
Row {
    id: root
    required property ContentView contentView
    readonly property NavigationState navigation: contentView.navigation
    readonly property color secondaryTextColor: Appearance.secondaryTextColor

    function secondary(opacity) {
        return Qt.rgba(secondaryTextColor.r, secondaryTextColor.g, secondaryTextColor.b, secondaryTextColor.a * opacity)
    }

    objectName: "sessionControls"
    spacing: 6

    Rectangle {
        id: sessionButton
        objectName: "sessionSwitchButton"
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: sessionLabel.implicitWidth + 12
        implicitHeight: sessionLabel.implicitHeight + 6
        radius: 7
        color: root.navigation.showSessionSwitchPopover ? root.secondary(0.1) : "transparent"

        Row {
            id: sessionLabel
            anchors.centerIn: parent
            spacing: 5
            SessionAvatar {
                objectName: "currentSessionAvatar"
                anchors.verticalCenter: parent.verticalCenter
                side: 20
                source: root.navigation.currentSessionAvatarSource
            }
            Text {
                objectName: "sessionNameText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.contentView.sessionDisplayName
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: root.secondary(0.85)
            }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "chevron.down"
                size: 8
                color: root.secondary(0.5)
            }
        }

        KeyboardClickArea {
            id: sessionMouse
            hoverEnabled: true
            onActivated: root.navigation.toggleSessionSwitchPopover()
        }
        ToolTip.visible: sessionMouse.containsMouse && !popover.visible
        ToolTip.delay: 500
        ToolTip.text: "Changer de session"

        SessionSwitchPopover {
            id: popover
            y: sessionButton.height + 6
            contentView: root.contentView
        }
    }

    Rectangle {
        objectName: "logoutButton"
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 24
        implicitHeight: 24
        radius: 6
        color: root.secondary(0.07)
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "rectangle.portrait.and.arrow.right"
            size: 11
            color: root.secondary(0.55)
        }
        KeyboardClickArea {
            id: logoutMouse
            hoverEnabled: true
            onActivated: root.navigation.requestLogout()
        }
        ToolTip.visible: logoutMouse.containsMouse
        ToolTip.delay: 500
        ToolTip.text: "Déconnexion"
    }
}
