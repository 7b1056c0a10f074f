import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The picture popover of the profile card: "Supprimer", a drop zone with the
// file chooser, and the preset pictures.
Popup {
    id: root
    required property SettingsState settings
    readonly property color accent: Qt.rgba(0.30, 0.55, 1.0, 1)

    objectName: "profileImagePopover"
    width: 320
    padding: 0
    focus: true
    visible: settings.showProfileImagePopover
    onClosed: settings.showProfileImagePopover = false
    background: Rectangle {
        radius: 12
        color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
        border.width: 1
        border.color: Appearance.adaptiveColor(0.1, 0.12)
    }

    contentItem: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 11
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Text { Layout.fillWidth: true; text: "Photo de profil"; font.pixelSize: 13; font.weight: Font.DemiBold; color: Appearance.primaryTextColor }
            KeyButton {
                objectName: "removeProfileImageButton"
                visible: root.settings.hasProfilePicture
                implicitWidth: removeText.implicitWidth + 4
                implicitHeight: removeText.implicitHeight + 4
                accessibleName: "Supprimer"
                onClicked: root.settings.removeSessionProfileImage()
                Text { id: removeText; anchors.centerIn: parent; text: "Supprimer"; font.pixelSize: 11; font.weight: Font.Medium; color: Qt.rgba(0.92, 0.28, 0.28, 0.8) }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Appearance.adaptiveColor(0.08, 0.1) }
        Item {
            Layout.fillWidth: true
            implicitHeight: 128
            Rectangle {
                id: dropZone
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                radius: 12
                color: drop.containsDrag ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.10) : Appearance.adaptiveColor(0.04, 0.04)
                border.width: 1.5
                border.color: drop.containsDrag ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.6) : Appearance.adaptiveColor(0.15, 0.15)
                DropArea {
                    id: drop
                    anchors.fill: parent
                    keys: ["text/uri-list"]
                    onDropped: (event) => {
                        if (event.hasUrls && event.urls.length > 0)
                            root.settings.useProfilePhotoFile(event.urls[0])
                        event.accept()
                    }
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 5
                    SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "arrow.up.doc"; size: 20; color: Appearance.secondaryTextColor }
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: "Glisser une image ici"; font.pixelSize: 12; font.weight: Font.Medium; color: Appearance.primaryTextColor }
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: "ou"; font.pixelSize: 11; color: Appearance.secondaryTextColor }
                    KeyButton {
                        objectName: "chooseProfilePhotoButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        implicitWidth: chooseText.implicitWidth + 6
                        implicitHeight: chooseText.implicitHeight + 4
                        accessibleName: chooseText.text
                        onClicked: root.settings.chooseProfilePhotoFromFiles()
                        Text { id: chooseText; anchors.centerIn: parent; text: "Choisir depuis le gestionnaire de fichiers"; font.pixelSize: 12; font.weight: Font.Medium; color: root.accent }
                    }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Appearance.adaptiveColor(0.08, 0.1) }
        Flickable {
            Layout.fillWidth: true
            implicitHeight: 260
            clip: true
            contentHeight: presetGrid.implicitHeight + 24
            Grid {
                id: presetGrid
                objectName: "profilePresetGrid"
                x: (parent.width - implicitWidth) / 2
                y: 12
                columns: 4
                spacing: 8
                Repeater {
                    model: root.settings.profileImagePresets
                    delegate: KeyButton {
                        id: cell
                        required property var modelData
                        readonly property bool selected: root.settings.sessionProfileImageName === modelData.name
                        objectName: "preset_" + modelData.name
                        width: 52
                        height: 52
                        cornerRadius: 26
                        accessibleName: modelData.name
                        scale: selected ? 1.08 : 1
                        Behavior on scale { SpringAnimation { spring: 4; damping: 0.4 } }
                        onClicked: root.settings.selectPresetProfileImage(modelData.name)
                        Rectangle {
                            anchors.fill: parent
                            radius: 26
                            color: Appearance.adaptiveColor(0.06, 0.06)
                            visible: presetImage.status !== Image.Ready
                            SymbolIcon { anchors.centerIn: parent; symbol: "photo"; size: 16; color: Appearance.secondaryTextColor }
                        }
                        Image {
                            id: presetImage
                            anchors.fill: parent
                            source: cell.modelData.source
                            fillMode: Image.PreserveAspectCrop
                            visible: status === Image.Ready
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 26
                            color: "transparent"
                            border.width: 2.5
                            border.color: cell.selected ? root.accent : "transparent"
                        }
                    }
                }
            }
        }
    }
}
