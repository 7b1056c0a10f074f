import QtQuick
import QtQuick.Controls
import VelbraZevi

// The lock screen of an open session: the session code unlocks the window,
// the back button leaves the session for the session picker. It draws no
// background of its own.
Item {
    id: root
    objectName: "lockScreenView"
    required property ContentView contentView
    readonly property ShellState shell: contentView.shell

    Connections {
        target: root.shell
        function onKeyboardFocusDropped() {
            if (root.Window.activeFocusItem)
                root.forceActiveFocus()
        }
        function onLockFieldFocusedChanged() {
            if (root.shell.lockFieldFocused && !codeField.activeFocus && root.visible)
                codeField.forceActiveFocus()
        }
    }

    // Back: leave the session.
    Item {
        objectName: "lockLeaveButton"
        width: 76
        height: 76
        Rectangle {
            id: backSquare
            x: 20
            y: 20
            width: 36
            height: 36
            radius: 10
            color: Appearance.subtleFill
            border.width: 1
            border.color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.08) : Qt.rgba(1, 1, 1, 0.08)
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "chevron.left"
                size: 14
                color: Appearance.secondaryTextColor
            }
        }
        KeyboardClickArea {
            anchors.fill: backSquare
            cornerRadius: 10
            Accessible.name: "Quitter la session"
            onActivated: root.shell.leaveLockedSession()
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 20

        LaunchLogo {
            objectName: "lockLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 170
            height: 90
            customSource: root.contentView.appLogoSource || ""
        }

        // The session's picture, or a person on a faint circle.
        Item {
            objectName: "lockSessionAvatar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 84
            height: 84
            CircleImage {
                id: preset
                anchors.fill: parent
                source: root.shell.sessionPresetSource
            }
            CircleImage {
                id: photo
                anchors.fill: parent
                visible: !preset.ready
                source: preset.ready ? "" : root.shell.sessionPhotoSource
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                visible: !preset.ready && !photo.ready
                color: Appearance.subtleFill
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "person.fill"
                    size: 30
                    color: Appearance.secondaryTextColor
                }
            }
        }

        Text {
            objectName: "lockDisplayName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.contentView.sessionDisplayName || ""
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Qt.rgba(Appearance.primaryTextColor.r, Appearance.primaryTextColor.g, Appearance.primaryTextColor.b,
                           Appearance.primaryTextColor.a * 0.85)
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Text {
                leftPadding: 4
                text: "Entrez le code de votre session"
                font.pixelSize: 11
                font.weight: Font.Medium
                color: Appearance.secondaryTextColor
            }
            Item {
                width: 300
                height: 48
                CardShadow {
                    anchors.fill: parent
                    cornerRadius: 16
                    blur: 8
                    offsetY: 3
                    color: Qt.rgba(0, 0, 0, Appearance.isLight ? 0.1 : 0.22)
                }
                // Opaque under the light fill, so the shadow does not grey the field.
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    visible: Appearance.isLight
                    color: "#f2f2f5"
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: Appearance.subtleFill
                    border.width: 1
                    border.color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.1) : Qt.rgba(1, 1, 1, 0.1)
                }
                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 18
                    anchors.rightMargin: 18
                    spacing: 10
                    TextField {
                        id: codeField
                        objectName: "unlockCodeField"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - eye.width - parent.spacing
                        background: null
                        padding: 0
                        placeholderText: "Code"
                        placeholderTextColor: Appearance.secondaryTextColor
                        color: Appearance.primaryTextColor
                        font.pixelSize: 14
                        echoMode: root.shell.showUnlockPassword ? TextInput.Normal : TextInput.Password
                        text: root.shell.unlockPassword
                        onTextEdited: root.shell.unlockPassword = text
                        onAccepted: root.shell.unlockSession()
                        onActiveFocusChanged: root.shell.lockFieldFocused = activeFocus
                    }
                    Item {
                        id: eye
                        objectName: "unlockEyeButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: root.shell.showUnlockPassword ? "eye.slash" : "eye"
                            size: 14
                            color: Appearance.secondaryTextColor
                        }
                        KeyboardClickArea {
                            cornerRadius: 9
                            Accessible.name: root.shell.showUnlockPassword ? "Masquer le code" : "Afficher le code"
                            onActivated: root.shell.showUnlockPassword = !root.shell.showUnlockPassword
                        }
                    }
                }
            }
            Text {
                objectName: "unlockErrorMessage"
                visible: text !== ""
                leftPadding: 4
                text: root.shell.unlockErrorMessage
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Qt.rgba(Appearance.systemRed.r, Appearance.systemRed.g, Appearance.systemRed.b, 0.9)
            }
        }

        GlassButton {
            objectName: "unlockValidateButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            title: "Valider"
            onClicked: root.shell.unlockSession()
        }

        Text {
            objectName: "unlockForgotLink"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.shell.hasSecurityQuestions
            text: "Mot de passe oublié ?"
            font.pixelSize: 12
            font.weight: Font.Medium
            font.underline: true
            color: Appearance.secondaryTextColor
            opacity: 0.65
            KeyboardClickArea {
                cornerRadius: 4
                Accessible.role: Accessible.Link
                Accessible.name: "Mot de passe oublié ?"
                onActivated: root.shell.openCodeRecovery()
            }
        }
    }
}
