import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The session's card: its picture (a popover to choose a preset, a photo or
// to remove it), its name renamed in place, and the password column.
Rectangle {
    id: root
    required property ContentView contentView
    required property SettingsState settings
    readonly property color accent: Qt.rgba(0.30, 0.55, 1.0, 1)
    readonly property color grey: Appearance.secondaryTextColor

    objectName: "sessionProfileCard"
    implicitHeight: row.implicitHeight + 28
    radius: 14
    color: Appearance.subtleFill
    border.width: 1
    border.color: Qt.rgba(grey.r, grey.g, grey.b, 0.12)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 14
        spacing: 14
        // The name and the password share what the avatar and the divider leave.
        readonly property real columnWidth: Math.max(0, (width - 52 - 1 - 4 * spacing) / 2)

        KeyButton {
            id: avatarButton
            objectName: "sessionAvatarButton"
            implicitWidth: 52
            implicitHeight: 52
            cornerRadius: 26
            accessibleName: "Photo de profil"
            onClicked: root.settings.showProfileImagePopover = true
            SessionAvatar {
                id: avatar
                objectName: "sessionAvatar"
                anchors.fill: parent
                side: 52
                source: root.settings.sessionAvatarSource
                gradientStart: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, Appearance.isLight ? 0.22 : 0.35)
                gradientEnd: Qt.rgba(0.55, 0.35, 0.95, Appearance.isLight ? 0.22 : 0.35)
            }
            // The placeholder's person, at the card's size, in the accent.
            SymbolIcon {
                anchors.centerIn: parent
                visible: !avatar.hasPicture
                symbol: "person.fill"
                size: 20
                color: root.accent
            }
            Rectangle {
                x: parent.width - width + 2
                y: parent.height - height + 2
                width: 20
                height: 20
                radius: 10
                color: root.accent
                SymbolIcon { anchors.centerIn: parent; symbol: "pencil"; size: 9; color: "white" }
            }
            ProfileImagePopover {
                y: parent ? parent.height + 8 : 0
                settings: root.settings
            }
        }

        ColumnLayout {
            Layout.preferredWidth: row.columnWidth
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            spacing: 2
            Text { text: "Nom de la session"; font.pixelSize: 10; font.weight: Font.DemiBold; color: root.grey }
            RowLayout {
                visible: !root.settings.isEditingSessionProfileName
                spacing: 6
                Text {
                    objectName: "sessionNameText"
                    text: root.contentView.sessionDisplayName
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
                KeyButton {
                    objectName: "renameSessionButton"
                    implicitWidth: 20
                    implicitHeight: 20
                    cornerRadius: 5
                    accessibleName: "Renommer la session"
                    onClicked: {
                        root.settings.beginSessionNameEdit()
                        nameField.forceActiveFocus()
                    }
                    PencilTile { anchors.fill: parent }
                }
            }
            RowLayout {
                visible: root.settings.isEditingSessionProfileName
                spacing: 6
                TextField {
                    id: nameField
                    objectName: "sessionNameField"
                    Layout.fillWidth: true
                    placeholderText: "Nom de la session"
                    placeholderTextColor: root.grey
                    text: root.settings.sessionProfileNameDraft
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                    padding: 2
                    background: Rectangle {
                        color: "transparent"
                        border.width: nameField.activeFocus ? 1 : 0
                        border.color: Appearance.accentColor
                        radius: 4
                    }
                    onTextEdited: root.settings.sessionProfileNameDraft = text
                    onAccepted: root.settings.commitSessionNameEdit()
                    Keys.onEscapePressed: root.settings.cancelSessionNameEdit()
                }
                KeyButton {
                    objectName: "commitSessionNameButton"
                    implicitWidth: 18
                    implicitHeight: 18
                    cornerRadius: 9
                    accessibleName: "Valider"
                    onClicked: root.settings.commitSessionNameEdit()
                    SymbolIcon { anchors.centerIn: parent; symbol: "checkmark.circle.fill"; size: 16; color: Qt.rgba(0.20, 0.75, 0.55, 1) }
                }
                KeyButton {
                    objectName: "cancelSessionNameButton"
                    implicitWidth: 18
                    implicitHeight: 18
                    cornerRadius: 9
                    accessibleName: "Annuler"
                    onClicked: root.settings.cancelSessionNameEdit()
                    XmarkIconFaded { anchors.centerIn: parent; size: 16; iconOpacity: 0.6 }
                }
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            implicitWidth: 1
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.5; color: Qt.rgba(root.grey.r, root.grey.g, root.grey.b, 0.28) }
                GradientStop { position: 1; color: "transparent" }
            }
        }

        ColumnLayout {
            Layout.preferredWidth: row.columnWidth
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            spacing: 4
            Text { text: "Mot de passe"; font.pixelSize: 10; font.weight: Font.DemiBold; color: root.grey }
            RowLayout {
                spacing: 6
                Text {
                    objectName: "passwordStatusText"
                    text: root.settings.passwordStatusText
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: root.grey
                    opacity: 0.7
                }
                KeyButton {
                    objectName: "editPasswordButton"
                    implicitWidth: 20
                    implicitHeight: 20
                    cornerRadius: 5
                    accessibleName: "Modifier le mot de passe"
                    onClicked: root.settings.openPasswordEditSheet()
                    PencilTile { anchors.fill: parent }
                }
            }
        }
    }

    component PencilTile: Rectangle {
        readonly property color grey: Appearance.secondaryTextColor
        radius: 5
        color: Qt.rgba(grey.r, grey.g, grey.b, 0.08)
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "pencil"
            size: 11
            color: Qt.rgba(parent.grey.r, parent.grey.g, parent.grey.b, 0.7)
        }
    }
}
