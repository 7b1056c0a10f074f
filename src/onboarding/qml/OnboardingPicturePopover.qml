import QtQuick
import QtQuick.Controls
import VelbraZevi

// The picture popover of the identity step: a drop zone that also opens the
// file panel, then the grid of preset pictures.
Popup {
    id: root
    required property OnboardingState onboarding
    required property LaunchPalette look

    readonly property color primary: look.fg
    readonly property color secondary: look.fgMixed(0.5, 0.55)

    objectName: "profileImagePopover"
    width: 320
    padding: 0
    modal: false
    focus: true
    margins: 12
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    visible: onboarding.showProfileImagePopover
    onClosed: onboarding.showProfileImagePopover = false

    background: Rectangle {
        radius: 14
        color: root.look.dark ? Qt.rgba(0.15, 0.15, 0.18, 0.98) : Qt.rgba(1, 1, 1, 0.98)
        border.width: 1
        border.color: root.look.fgOpacity(0.1)
        CardShadow {
            anchors.fill: parent
            z: -1
            cornerRadius: 14
            blur: 18
            offsetY: 6
            color: Qt.rgba(0, 0, 0, root.look.dark ? 0.45 : 0.18)
        }
    }

    contentItem: Column {
        spacing: 0

        Text {
            width: parent.width
            topPadding: 11
            bottomPadding: 11
            horizontalAlignment: Text.AlignHCenter
            text: "Photo de profil"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: root.primary
        }
        Rectangle { width: parent.width; height: 1; color: root.look.fgOpacity(0.1) }

        Item {
            width: parent.width
            height: 108 + 20
            Rectangle {
                id: dropZone
                objectName: "imageDropZone"
                x: 12
                y: 10
                width: parent.width - 24
                height: 108
                radius: 12
                color: root.onboarding.isDroppingImage ? root.look.withAlpha(root.look.accent, 0.1)
                                                       : root.look.withAlpha(root.primary, 0.04)
                DashedRoundedRect {
                    anchors.fill: parent
                    radius: 12
                    color: root.onboarding.isDroppingImage ? root.look.withAlpha(root.look.accent, 0.6)
                                                           : root.look.withAlpha(root.primary, 0.15)
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 6
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        symbol: "arrow.up.doc"
                        size: 20
                        color: root.secondary
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Glisser une image ici"
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: root.primary
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "ou"
                        font.pixelSize: 11
                        color: root.secondary
                    }
                    WizardButton {
                        objectName: "chooseProfilePhotoButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: chooseLabel.implicitWidth + 8
                        height: chooseLabel.implicitHeight + 4
                        focusRadius: 6
                        onClicked: root.onboarding.chooseProfilePhotoFromFiles()
                        Text {
                            id: chooseLabel
                            anchors.centerIn: parent
                            text: "Choisir depuis le gestionnaire de fichiers"
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: root.look.accent
                        }
                    }
                }
                DropArea {
                    anchors.fill: parent
                    onEntered: root.onboarding.isDroppingImage = true
                    onExited: root.onboarding.isDroppingImage = false
                    onDropped: (drop) => {
                        root.onboarding.isDroppingImage = false
                        let bytes = new ArrayBuffer(0)
                        if (!drop.hasUrls) {
                            for (const format of drop.formats) {
                                if (format.startsWith("image/")) {
                                    bytes = drop.getDataAsArrayBuffer(format)
                                    break
                                }
                            }
                        }
                        root.onboarding.dropProfileImage(drop.hasUrls ? drop.urls : [], bytes)
                        drop.accept()
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: root.look.fgOpacity(0.1) }

        Flickable {
            width: parent.width
            height: 260
            clip: true
            contentHeight: presetGrid.height + 24
            boundsBehavior: Flickable.StopAtBounds
            Grid {
                id: presetGrid
                objectName: "presetGrid"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                columns: 4
                columnSpacing: 8
                rowSpacing: 8
                Repeater {
                    model: root.onboarding.presetTiles
                    delegate: WizardButton {
                        id: tile
                        required property var modelData
                        objectName: "presetTile_" + modelData.name
                        width: 52
                        height: 52
                        focusRadius: 26
                        scale: modelData.selected ? 1.08 : 1
                        Behavior on scale { SpringAnimation { spring: 6; damping: 0.45 } }
                        onClicked: root.onboarding.selectPresetImage(modelData.resourceName)

                        CardShadow {
                            anchors.fill: parent
                            cornerRadius: 26
                            blur: 6
                            offsetY: 2
                            color: tile.modelData.selected ? root.look.withAlpha(root.look.accent, 0.35) : "transparent"
                        }
                        CircleImage {
                            anchors.fill: parent
                            visible: tile.modelData.source !== ""
                            source: tile.modelData.source
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: tile.modelData.source === ""
                            radius: 26
                            color: root.look.withAlpha(root.primary, 0.06)
                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: "photo"
                                size: 16
                                color: root.secondary
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 26
                            color: "transparent"
                            border.width: 2.5
                            border.color: tile.modelData.selected ? root.look.accent : "transparent"
                        }
                    }
                }
            }
        }
    }
}
