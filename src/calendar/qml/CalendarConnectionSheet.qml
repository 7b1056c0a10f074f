import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Connexion au calendrier du système": access, the calendar "Velbra Zevi",
// the copy by hand, its last date and its error. The sync state comes as the payload.
FocusScope {
    id: root
    property SheetsState sheets: null
    property string sheetKey: ""
    property string kind: ""
    property bool editing: false
    property string title: ""
    property var payload
    readonly property SystemCalendarSync sync: payload as SystemCalendarSync
    readonly property color secondary: Appearance.adaptiveColor(0.62, 0.65)

    objectName: "calendarConnectionSheet"
    implicitWidth: 480
    implicitHeight: Math.max(320, column.implicitHeight + 48)

    component ActionButton: AbstractButton {
        id: action
        property color fill: Appearance.accentColor
        focusPolicy: Qt.TabFocus
        Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
        FocusRing { shown: action.visualFocus; cornerRadius: 12 }
        topPadding: 10; bottomPadding: 10; leftPadding: 18; rightPadding: 18
        contentItem: Text { text: action.text; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: "white" }
        background: Rectangle { radius: 12; color: action.enabled ? action.fill : "grey" }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            Text {
                text: "Connexion au calendrier du système"
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            Item { Layout.fillWidth: true }
            SheetCloseButton { focusPolicy: Qt.TabFocus; onClicked: root.sync.closePanel() }
        }
        Text {
            objectName: "calendarIntro"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: root.sync ? root.sync.introText : ""
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: root.secondary
        }
        RowLayout {
            objectName: "calendarFileRow"
            visible: root.sync && root.sync.calendarFilePath.length > 0
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "calendarFilePath"
                Layout.fillWidth: true
                text: root.sync ? root.sync.calendarFilePath : ""
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pixelSize: 11
                font.family: "monospace"
                color: Appearance.primaryTextColor
            }
            AbstractButton {
                objectName: "calendarFileCopyButton"
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus }
                implicitWidth: 24; implicitHeight: 24
                onClicked: root.sync.copyCalendarFilePath()
                contentItem: Item { SymbolIcon { anchors.centerIn: parent; symbol: "doc.on.doc"; size: 12; color: root.secondary } }
                background: null
                ToolTip.visible: hovered
                ToolTip.text: "Copier le chemin"
            }
            AbstractButton {
                objectName: "calendarFileOpenButton"
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus }
                onClicked: root.sync.openCalendarFile()
                contentItem: Text { text: "Ouvrir"; font.pixelSize: 12; color: Appearance.accentColor }
                background: null
            }
        }

        ColumnLayout {
            objectName: "calendarAccessBlock"
            visible: root.sync && !root.sync.calendarICloudAuthorized
            Layout.fillWidth: true
            spacing: 12
            ActionButton {
                objectName: "calendarAccessButton"
                text: "Autoriser l'accès au calendrier"
                enabled: root.sync && root.sync.canRequestAccess
                onClicked: root.sync.requestCalendarAccess()
            }
            Text {
                objectName: "calendarAccessNote"
                Layout.fillWidth: true
                visible: text.length > 0
                wrapMode: Text.WordWrap
                text: root.sync ? root.sync.accessNote : ""
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: root.secondary
            }
        }

        ColumnLayout {
            objectName: "calendarConnectedBlock"
            visible: root.sync && root.sync.calendarICloudAuthorized
            Layout.fillWidth: true
            spacing: 12
            RowLayout {
                spacing: 6
                Rectangle { width: 8; height: 8; radius: 4; color: Appearance.systemGreen }
                Text { text: "Accès autorisé"; font.pixelSize: 13; font.weight: Font.DemiBold; color: Appearance.systemGreen }
            }
            RowLayout {
                spacing: 6
                readonly property bool found: root.sync && root.sync.hasCalendarID && root.sync.calendarTitle.length > 0
                SymbolIcon { symbol: parent.found ? "calendar" : "clock"; size: 12; color: root.secondary }
                Text {
                    objectName: "calendarNameLine"
                    text: parent.found ? "Calendrier : " + root.sync.calendarTitle : "Création du calendrier en cours…"
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: parent.found ? Appearance.primaryTextColor : root.secondary
                }
            }
            Text {
                objectName: "calendarErrorLine"
                visible: root.sync && root.sync.syncError.length > 0
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "Erreur : " + (root.sync ? root.sync.syncError : "")
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Appearance.systemRed
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Appearance.adaptiveColor(0.1, 0.12) }
            ActionButton {
                objectName: "calendarSyncButton"
                text: "Synchroniser les événements"
                enabled: root.sync && root.sync.canSync
                onClicked: root.sync.syncFromPanel()
            }
            Text {
                text: "La synchronisation est automatique à chaque modification."
                font.pixelSize: 11
                color: root.secondary
            }
            RowLayout {
                visible: root.sync && root.sync.isSyncingToICloud
                spacing: 8
                BusyIndicator { implicitWidth: 16; implicitHeight: 16; running: parent.visible }
                Text { text: "Synchronisation en cours…"; font.pixelSize: 11; color: root.secondary }
            }
            Text {
                objectName: "calendarLastSync"
                visible: root.sync && !root.sync.isSyncingToICloud && root.sync.lastSyncText.length > 0
                text: root.sync ? root.sync.lastSyncText : ""
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: root.secondary
            }
        }
    }
}
