import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The popover under the session button: the other recent sessions, or a
// note that there are none, then "Créer une session". Shown while the
// navigation's flag is true; a click outside closes it.
Popup {
    id: root
    required property ContentView contentView
    readonly property NavigationState navigation: contentView.navigation
    readonly property var sessions: navigation.otherRecentSessions

    objectName: "sessionSwitchPopover"
    onClosed: navigation.showSessionSwitchPopover = false
    Component.onCompleted: if (navigation.showSessionSwitchPopover) open()
    Connections {
        target: root.navigation
        function onShowSessionSwitchPopoverChanged() {
            if (root.navigation.showSessionSwitchPopover)
                root.open()
            else
                root.close()
        }
    }
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    // Opened from the keyboard, Tab goes on into its rows.
    focus: true
    padding: 0
    topPadding: 2
    bottomPadding: 2

    background: Rectangle {
        radius: 10
        color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.17, 0.17, 0.2, 1)
        border.width: 1
        border.color: Appearance.adaptiveColor(0.1, 0.12)
    }

    contentItem: ColumnLayout {
        spacing: 0

        ColumnLayout {
            visible: root.sessions.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            spacing: 2
            LayoutRepeater {
                model: root.sessions
                delegate: PopoverRow {
                    required property var modelData
                    objectName: "recentSessionRow"
                    Layout.fillWidth: true
                    onClicked: root.navigation.chooseRecentSession(modelData.urlString)
                    SessionAvatar {
                        side: 26
                        source: modelData.avatarSource
                        gradientStart: Qt.rgba(0.3, 0.55, 1.0, 1)
                        gradientEnd: Qt.rgba(0.25, 0.45, 0.9, 1)
                    }
                    ColumnLayout {
                        spacing: 1
                        Text {
                            objectName: "recentSessionName"
                            text: modelData.name
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: Appearance.primaryTextColor
                        }
                        // What tells it from a session of the same name: its file, or its folder.
                        Text {
                            objectName: "recentSessionDistinction"
                            visible: text !== ""
                            Layout.maximumWidth: 240
                            text: modelData.distinction
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font.pixelSize: 10
                            color: Appearance.secondaryTextColor
                        }
                    }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 16 }
                    SymbolIcon {
                        symbol: "chevron.right"
                        size: 10
                        color: Appearance.adaptiveColor(0.3, 0.3)
                    }
                }
            }
        }

        Text {
            objectName: "noOtherSessionText"
            visible: root.sessions.length === 0
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            text: "Aucune autre session récente"
            font.pixelSize: 12
            color: Appearance.adaptiveColor(0.3, 0.3)
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Appearance.adaptiveColor(0.1, 0.12)
        }

        PopoverRow {
            objectName: "createSessionRow"
            Layout.fillWidth: true
            spacing: 8
            onClicked: root.navigation.createSessionFromMenu()
            Rectangle {
                implicitWidth: 26
                implicitHeight: 26
                radius: 13
                color: Appearance.adaptiveColor(0.5 * 0.15, 0.55 * 0.15)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "plus"
                    size: 11
                    color: Appearance.secondaryTextColor
                }
            }
            Text {
                text: "Créer une session"
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Appearance.secondaryTextColor
            }
            Item { Layout.fillWidth: true }
        }
    }

    // A row of the popover: its whole width takes the click.
    component PopoverRow: Item {
        id: row
        default property alias content: rowLayout.data
        property alias spacing: rowLayout.spacing
        signal clicked()
        implicitWidth: Math.max(200, rowLayout.implicitWidth + 24)
        implicitHeight: rowLayout.implicitHeight + 16
        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            radius: 6
            color: rowMouse.containsMouse ? Appearance.subtleFill : "transparent"
        }
        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 9
        }
        KeyboardClickArea {
            id: rowMouse
            objectName: "popoverRowArea"
            hoverEnabled: true
            onActivated: row.clicked()
        }
    }
}
