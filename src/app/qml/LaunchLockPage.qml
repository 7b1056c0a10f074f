import QtQuick
import QtQuick.Controls
import VelbraZevi

// The lock page of the launch screen: the code of the pending session (or of
// the session loaded in the store), and the way back to the picker. While a
// chosen session is checked or opened, the connecting view takes its place.
Item {
    id: root
    objectName: "launchLockPage"
    required property LaunchViewState launchState
    required property LaunchPalette look
    required property ContentView contentView

    Component.onCompleted: launchState.lockScreenAppeared()

    Item {
        id: lockContent
        anchors.fill: parent
        opacity: root.launchState.isConnecting ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

        LaunchCornerBackButton {
            objectName: "lockBackButton"
            look: root.look
            onClicked: root.launchState.leaveLockScreen()
        }

        Column {
            anchors.centerIn: parent
            spacing: 20

            LaunchLogo {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 170
                height: 90
                customSource: root.launchState.customLogoSource
            }
            LaunchSessionAvatar {
                objectName: "lockAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                look: root.look
                presetSource: root.launchState.lockPresetSource
                photoSource: root.launchState.lockPhotoSource
            }
            Text {
                objectName: "lockSessionTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.launchState.lockTitle
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: root.look.withAlpha(root.look.fg, 0.85)
            }

            // The code block.
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Text {
                    leftPadding: 4
                    text: "Entrez le code de votre session"
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: root.look.fgMixed(0.5, 0.55)
                }
                Item {
                    width: 300
                    height: 48
                    CardShadow {
                        anchors.fill: parent
                        cornerRadius: 16
                        blur: 8
                        offsetY: 3
                        color: Qt.rgba(0, 0, 0, root.look.dark ? 0.22 : 0.1)
                    }
                    // Opaque under the light fill, so the shadow does not grey the field.
                    Rectangle {
                        anchors.fill: parent
                        radius: 16
                        visible: !root.look.dark
                        color: "#f2f2f5"
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 16
                        color: root.look.fgMixed(0.06, 0.04)
                        border.width: 1
                        border.color: root.look.fgOpacity(0.08)
                    }
                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: 18
                        anchors.rightMargin: 18
                        spacing: 10
                        TextField {
                            id: codeField
                            objectName: "lockCodeField"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - eye.width - parent.spacing
                            background: null
                            padding: 0
                            placeholderText: "Code"
                            placeholderTextColor: root.look.fgOpacity(0.3)
                            color: root.look.fg
                            font.pixelSize: 14
                            echoMode: root.launchState.lockShowPassword ? TextInput.Normal : TextInput.Password
                            text: root.launchState.lockPassword
                            onTextEdited: root.launchState.lockPassword = text
                            onAccepted: root.launchState.submitLockCode()
                            onActiveFocusChanged: root.launchState.lockFieldFocused = activeFocus
                            Connections {
                                target: root.launchState
                                function onLockFieldFocusedChanged() {
                                    if (root.launchState.lockFieldFocused && !codeField.activeFocus)
                                        codeField.forceActiveFocus()
                                }
                            }
                        }
                        Item {
                            id: eye
                            objectName: "lockEyeButton"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18
                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: root.launchState.lockShowPassword ? "eye.slash" : "eye"
                                size: 14
                                color: root.look.fgMixed(0.5, 0.55)
                            }
                            KeyboardClickArea {
                                cornerRadius: 9
                                Accessible.name: root.launchState.lockShowPassword ? "Masquer le code" : "Afficher le code"
                                onActivated: root.launchState.lockShowPassword = !root.launchState.lockShowPassword
                            }
                        }
                    }
                }
                Text {
                    objectName: "lockErrorMessage"
                    visible: text !== ""
                    leftPadding: 4
                    text: root.launchState.lockErrorMessage
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 0.23, 0.19, 0.9)
                }
            }

            GradientRect {
                objectName: "lockValidateButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                height: 40
                radius: 13
                fillAxis: GradientRect.Diagonal
                fillColors: [root.look.accent, root.look.accentEnd]
                Text {
                    anchors.centerIn: parent
                    text: "Valider"
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: "white"
                }
                KeyboardClickArea {
                    cornerRadius: 13
                    Accessible.name: "Valider"
                    onActivated: root.launchState.submitLockCode()
                }
            }

            Text {
                objectName: "lockForgotLink"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.launchState.showForgotLink
                text: "Mot de passe oublié ?"
                font.pixelSize: 12
                font.underline: true
                color: root.look.fgMixed(0.5, 0.55)
                KeyboardClickArea {
                    cornerRadius: 4
                    Accessible.role: Accessible.Link
                    Accessible.name: "Mot de passe oublié ?"
                    onActivated: root.launchState.forgotPassword()
                }
            }
        }
    }

    // The connecting view, over the launch background.
    Item {
        objectName: "connectingView"
        anchors.fill: parent
        z: 1
        opacity: root.launchState.isConnecting ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

        LaunchBackground {
            anchors.fill: parent
            dark: root.look.dark
        }
        // Clicks stop here while connecting.
        MouseArea { anchors.fill: parent }
        Column {
            anchors.centerIn: parent
            spacing: 22
            LaunchLogo {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 180
                height: 96
                customSource: root.launchState.customLogoSource
            }
            LaunchProgressBar {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 220
                color: root.look.dark ? "white" : root.look.accent
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Connexion en cours…"
                font.pixelSize: 12
                font.weight: Font.Medium
                color: root.look.fgMixed(0.5, 0.55)
            }
            // What the open is doing: a large file takes a few seconds.
            Text {
                objectName: "connectingStep"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 420
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideMiddle
                text: root.contentView ? root.contentView.store.openingStep : ""
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: root.look.fgMixed(0.4, 0.45)
            }
        }
    }
}
