import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The settings screen: the session profile card, then the appearance, the
// organisation of the menu and the about rows, one section open at a time;
// the session password sheet over it.
Item {
    id: root
    objectName: "settingsPage"
    required property ContentView contentView
    readonly property SettingsState settings: contentView.section("settings")
    readonly property color accent: Qt.rgba(0.30, 0.55, 1.0, 1)

    Flickable {
        id: flick
        objectName: "settingsScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: page.implicitHeight + 12
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: flick.contentHeight > flick.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        ColumnLayout {
            id: page
            x: 2
            y: 6
            width: flick.width - 18
            spacing: 16

            SessionProfileCard {
                Layout.fillWidth: true
                contentView: root.contentView
                settings: root.settings
            }

            SettingsAccordionSection {
                sectionKey: "appearance"
                symbol: "circle.lefthalf.filled"
                title: "Apparence"
                isOpen: root.settings.openAppSettingsSection === sectionKey
                onToggled: root.settings.toggleAccordionSection(sectionKey)
                RowLayout {
                    width: parent.width
                    spacing: 10
                    LayoutRepeater {
                        model: [
                            { mode: "Sombre", symbol: "moon.fill", symbolColor: Qt.rgba(0.55, 0.35, 0.95, 1), tile: Qt.rgba(0.10, 0.10, 0.16, 1) },
                            { mode: "Clair", symbol: "sun.max.fill", symbolColor: Qt.rgba(0.95, 0.70, 0.20, 1), tile: Qt.rgba(0.94, 0.94, 0.97, 1) }
                        ]
                        delegate: KeyButton {
                            id: option
                            required property var modelData
                            readonly property bool selected: root.contentView.appearanceMode === modelData.mode
                            objectName: "appearanceOption_" + modelData.mode
                            Layout.fillWidth: true
                            implicitHeight: optionColumn.implicitHeight + 20
                            cornerRadius: 14
                            accessibleName: modelData.mode
                            // The window follows the stored appearance, and goes back with it.
                            onClicked: root.settings.selectAppearanceMode(modelData.mode)
                            Rectangle {
                                anchors.fill: parent
                                z: -1
                                radius: 14
                                color: option.selected ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.10)
                                                       : Qt.rgba(Appearance.subtleFill.r, Appearance.subtleFill.g, Appearance.subtleFill.b, Appearance.subtleFill.a * 0.5)
                                border.width: 1.5
                                border.color: option.selected ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.5)
                                                              : Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g, Appearance.secondaryTextColor.b, 0.12)
                            }
                            Column {
                                id: optionColumn
                                x: 10
                                y: 10
                                width: parent.width - 20
                                spacing: 8
                                Rectangle {
                                    width: parent.width
                                    height: 54
                                    radius: 10
                                    color: option.modelData.tile
                                    SymbolIcon {
                                        anchors.centerIn: parent
                                        symbol: option.modelData.symbol
                                        size: 22
                                        color: option.modelData.symbolColor
                                    }
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: option.modelData.mode
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    font.weight: Font.DemiBold
                                    color: option.selected ? Appearance.primaryTextColor : Appearance.secondaryTextColor
                                    opacity: option.selected ? 1 : 0.6
                                }
                            }
                        }
                    }
                }
            }

            SettingsAccordionSection {
                sectionKey: "menu"
                symbol: "list.bullet.indent"
                title: "Organisation du menu"
                isOpen: root.settings.openAppSettingsSection === sectionKey
                onToggled: root.settings.toggleAccordionSection(sectionKey)
                MenuOrganisationEditor {
                    width: parent.width
                    contentView: root.contentView
                    settings: root.settings
                }
            }

            SettingsAccordionSection {
                sectionKey: "about"
                symbol: "info.circle"
                title: "À propos"
                isOpen: root.settings.openAppSettingsSection === sectionKey
                onToggled: root.settings.toggleAccordionSection(sectionKey)
                Column {
                    objectName: "aboutRows"
                    width: parent.width
                    spacing: 10
                    DetailInfoRow { width: parent.width; label: "Logiciel"; value: "Velbra Zevi" }
                    DetailInfoRow { width: parent.width; label: "Société"; value: "Velbra" }
                    DetailInfoRow { width: parent.width; label: "Version"; value: "0.9.9.2 bêta" }
                }
            }
        }
    }

    Popup {
        id: passwordPopup
        objectName: "passwordEditPopup"
        parent: Overlay.overlay
        modal: true
        dim: true
        focus: true
        visible: root.settings.showPasswordEditSheet
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        padding: 0
        // Escape closes it only while fewer than three fields hold text.
        closePolicy: passwordLoader.item && passwordLoader.item.sheet.hasPendingChange ? Popup.NoAutoClose
                                                                                         : Popup.CloseOnEscape
        onClosed: root.settings.showPasswordEditSheet = false
        Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }
        background: WindowBackground { radius: 18; borderWidth: 1; borderColors: [Appearance.adaptiveColor(0.08, 0.1)] }
        contentItem: Loader {
            id: passwordLoader
            active: root.settings.showPasswordEditSheet
            focus: true
            sourceComponent: PasswordEditSheetView {
                storedPassword: root.settings.storedPassword
                saving: root.settings.isSavingPassword
                saveFailure: root.contentView.saveFailedMessage
                // The sheet closes once the new code is written.
                onSaved: (newPassword) => root.settings.storeNewPassword(newPassword)
                onDismissed: root.settings.showPasswordEditSheet = false
            }
        }
    }
}
