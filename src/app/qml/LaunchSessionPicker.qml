import QtQuick
import VelbraZevi

// The session picker: welcome, the row of session tiles, "Ouvrir une session
// existante", and the bottom bar (path under the pointer, update, version).
Item {
    id: root
    objectName: "launchSessionPicker"
    required property LaunchViewState launchState
    required property LaunchPalette look

    component TileCaption: Text {
        textFormat: Text.PlainText
        width: 90
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 12
        font.weight: Font.Medium
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 80
        spacing: 44

        // Header.
        Column {
            width: parent.width
            spacing: 8
            Text {
                objectName: "pickerTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Bienvenue"
                font.pixelSize: 30
                font.weight: Font.Bold
                color: root.look.fg
            }
            Text {
                objectName: "pickerSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.launchState.pickerSubtitle
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: root.look.fgMixed(0.5, 0.55)
            }
        }

        // Tiles.
        Row {
            objectName: "sessionTilesRow"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 22

            // A session whose creation is in progress.
            Item {
                id: currentFileTile
                objectName: "currentFileTile"
                visible: root.launchState.showCurrentFileTile
                width: 90
                height: currentFileColumn.height
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Reprendre " + root.launchState.currentFileName
                Keys.onReturnPressed: root.launchState.resumeCurrentFileSetup()
                Keys.onEnterPressed: root.launchState.resumeCurrentFileSetup()
                Keys.onSpacePressed: root.launchState.resumeCurrentFileSetup()
                Column {
                    id: currentFileColumn
                    width: parent.width
                    spacing: 10
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 84
                        height: 84
                        GradientRect {
                            anchors.fill: parent
                            radius: width / 2
                            fillAxis: GradientRect.Diagonal
                            fillColors: [root.look.withAlpha(root.look.orange, root.look.dark ? 0.35 : 0.22),
                                         root.look.withAlpha(root.look.deepOrange, root.look.dark ? 0.35 : 0.22)]
                        }
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: "arrow.clockwise"
                            size: 26
                            color: root.look.orange
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: "transparent"
                            border.width: 1.5
                            border.color: root.look.withAlpha(root.look.orange, 0.35)
                        }
                        FocusRing { shown: currentFileTile.activeFocus; cornerRadius: width / 2 }
                        Rectangle {
                            x: parent.width - width + 4
                            y: parent.height - height + 4
                            width: 22
                            height: 22
                            radius: 11
                            color: root.look.orange
                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: "ellipsis"
                                size: 9
                                color: "white"
                            }
                        }
                    }
                    TileCaption {
                        objectName: "currentFileName"
                        text: root.launchState.currentFileName
                        color: root.look.withAlpha(root.look.fg, 0.85)
                    }
                    Text {
                        width: 90
                        horizontalAlignment: Text.AlignHCenter
                        text: "En cours…"
                        font.pixelSize: 10
                        font.weight: Font.Medium
                        color: root.look.withAlpha(root.look.orange, 0.85)
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.launchState.resumeCurrentFileSetup()
                }
            }

            Repeater {
                model: root.launchState.recentTiles
                delegate: Item {
                    id: tile
                    required property var modelData
                    readonly property bool hovered: root.launchState.hoveredSessionURL === modelData.urlString
                    objectName: "recentTile_" + modelData.name
                    width: 90
                    height: tileColumn.height
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.distinction !== "" ? modelData.name + ", " + modelData.distinction : modelData.name
                    Keys.onReturnPressed: root.launchState.chooseSessionEntry(tile.modelData.urlString)
                    Keys.onEnterPressed: root.launchState.chooseSessionEntry(tile.modelData.urlString)
                    Keys.onSpacePressed: root.launchState.chooseSessionEntry(tile.modelData.urlString)
                    // The focused tile shows its path like a hovered one.
                    onActiveFocusChanged: root.launchState.updateHoveredSession(activeFocus, modelData.urlString)

                    Column {
                        id: tileColumn
                        width: parent.width
                        spacing: 10
                        scale: tile.hovered ? 1.08 : 1
                        Behavior on scale { SpringAnimation { spring: 6; damping: 0.45 } }

                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 84
                            height: 84
                            CardShadow {
                                anchors.fill: parent
                                cornerRadius: width / 2
                                blur: 12
                                offsetY: 4
                                color: tile.hovered ? root.look.withAlpha(root.look.accent, 0.3) : "transparent"
                            }
                            LaunchSessionAvatar {
                                anchors.fill: parent
                                look: root.look
                                presetSource: tile.modelData.presetSource
                                photoSource: tile.modelData.photoSource
                                photoKeepsItsPlace: true
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: width / 2
                                color: "transparent"
                                border.width: tile.hovered ? 2.5 : 2
                                border.color: tile.hovered ? root.look.withAlpha(root.look.accent, 0.6)
                                                           : (root.look.dark ? Qt.rgba(1, 1, 1, 0.1) : "transparent")
                            }
                            FocusRing { shown: tile.activeFocus; cornerRadius: width / 2 }
                        }
                        TileCaption {
                            objectName: "tileCaption"
                            text: tile.modelData.name
                            font.weight: tile.hovered ? Font.DemiBold : Font.Medium
                            color: tile.hovered ? root.look.fg : root.look.withAlpha(root.look.fg, 0.85)
                        }
                        // What tells it from a tile of the same name: its file, or its folder.
                        Text {
                            objectName: "tileDistinction"
                            visible: text !== ""
                            width: parent.width
                            topPadding: -6
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: tile.modelData.distinction
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            color: root.look.fgMixed(0.5, 0.55)
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onContainsMouseChanged: root.launchState.updateHoveredSession(containsMouse, tile.modelData.urlString)
                        onClicked: root.launchState.chooseSessionEntry(tile.modelData.urlString)
                    }
                }
            }

            // A new session.
            Item {
                id: newSessionTile
                objectName: "newSessionTile"
                width: 90
                height: newColumn.height
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Nouvelle session"
                Keys.onReturnPressed: root.launchState.startNewSession()
                Keys.onEnterPressed: root.launchState.startNewSession()
                Keys.onSpacePressed: root.launchState.startNewSession()
                Column {
                    id: newColumn
                    width: parent.width
                    spacing: 10
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 84
                        height: 84
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: root.look.fgMixed(0.06, 0.04)
                        }
                        DashedCircle {
                            anchors.fill: parent
                            color: root.look.fgOpacity(0.08)
                        }
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: "plus"
                            size: 26
                            color: root.look.fgMixed(0.5, 0.55)
                        }
                        FocusRing { shown: newSessionTile.activeFocus; cornerRadius: width / 2 }
                    }
                    Text {
                        width: 90
                        horizontalAlignment: Text.AlignHCenter
                        text: "Nouvelle\nsession"
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: root.look.fgOpacity(0.3)
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.launchState.startNewSession()
                }
            }
        }

        // "Ouvrir une session existante".
        Rectangle {
            id: openExistingButton
            objectName: "openExistingSessionButton"
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Ouvrir une session existante"
            Keys.onReturnPressed: root.launchState.openExistingSessionFile()
            Keys.onEnterPressed: root.launchState.openExistingSessionFile()
            Keys.onSpacePressed: root.launchState.openExistingSessionFile()
            FocusRing { shown: openExistingButton.activeFocus; cornerRadius: 12 }
            anchors.horizontalCenter: parent.horizontalCenter
            width: openRow.implicitWidth + 44
            height: openRow.implicitHeight + 22
            radius: 12
            color: root.look.fgMixed(0.06, 0.04)
            border.width: 1
            border.color: root.look.fgOpacity(0.08)
            Row {
                id: openRow
                anchors.centerIn: parent
                spacing: 7
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "folder"
                    size: 12
                    color: root.look.fgMixed(0.5, 0.55)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Ouvrir une session existante"
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: root.look.fgMixed(0.5, 0.55)
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.launchState.openExistingSessionFile()
            }
        }
    }

    // Bottom bar.
    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.bottomMargin: 18
        height: trailing.height

        Row {
            objectName: "hoveredPathRow"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: Math.min(implicitWidth, parent.width - trailing.width - 24)
            spacing: 5
            opacity: root.launchState.hoveredPath !== "" ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "folder"
                size: 9
                color: root.look.fgOpacity(0.3)
            }
            Text {
                objectName: "hoveredPath"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.parent.width - trailing.width - 48)
                text: root.launchState.hoveredPath
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: 10
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: root.look.fgOpacity(0.3)
            }
        }

        Column {
            id: trailing
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 6

            Rectangle {
                objectName: "updateNotice"
                anchors.right: parent.right
                width: updateRow.implicitWidth + 20
                height: updateRow.implicitHeight + 10
                radius: height / 2
                color: root.look.withAlpha(root.look.accent, root.look.dark ? 0.12 : 0.08)
                border.width: 1
                border.color: root.look.withAlpha(root.look.accent, 0.25)
                opacity: UpdateChecker.updateAvailable ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                Row {
                    id: updateRow
                    anchors.centerIn: parent
                    spacing: 5
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "arrow.down.circle.fill"
                        size: 10
                        color: root.look.accent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Mise à jour v" + UpdateChecker.latestVersion
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        color: root.look.accent
                    }
                }
                KeyboardClickArea {
                    objectName: "updateNoticeArea"
                    Accessible.name: "Mise à jour v" + UpdateChecker.latestVersion
                    onActivated: UpdateChecker.openDownloadPage()
                }
            }
            Text {
                objectName: "versionLabel"
                anchors.right: parent.right
                text: "v.0.9.9.2 bêta"
                font.pixelSize: 10
                color: root.look.fgOpacity(0.3)
            }
        }
    }
}
