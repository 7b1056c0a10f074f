import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// An activity met as a link: read-only; its documents open over it.
PopupRecordFrame {
    id: root
    objectName: "linkedProjectPopup"
    property SheetsState sheets: null
    property string sheetKey: ""
    readonly property projectPopup content: { sheets ? sheets.revision : 0; return sheets ? sheets.projectPopupContent(sheetKey) : noContent }
    // What shows before the sheets are given.
    property projectPopup noContent
    readonly property color calendarAccent: Qt.rgba(0.55, 0.35, 0.95, 1)

    implicitWidth: 600
    implicitHeight: 600
    openLabel: sheets ? sheets.openInSectionLabel(sheetKey) : ""
    onCloseRequested: sheets.closePopup(sheetKey)
    onOpenRequested: sheets.openInSection(sheetKey)

    tile: ItemImageOrIcon {
        side: 54
        imageUrl: root.content.photoURL
        iconName: root.content.iconName
        fallbackSymbol: "briefcase"
    }
    titles: ColumnLayout {
        spacing: 5
        Text {
            objectName: "popupTitle"
            Layout.fillWidth: true
            text: root.content.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Appearance.primaryTextColor
        }
        Text {
            text: root.content.status
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Appearance.secondaryTextColor
        }
        Text {
            visible: root.content.category.length > 0
            text: root.content.category
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Appearance.secondaryTextColor
            opacity: 0.8
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        LayoutRepeater {
            model: root.content.infoRows
            DetailInfoRow {
                required property var modelData
                label: modelData.label
                value: modelData.value
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        visible: root.content.notes.length > 0
        PopupCaption { text: "Notes" }
        Text {
            Layout.fillWidth: true
            text: root.content.notes
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Appearance.primaryTextColor
            opacity: 0.85
        }
    }

    ColumnLayout {
        objectName: "popupEvents"
        Layout.fillWidth: true
        spacing: 8
        visible: root.content.events.length + root.content.calendarEvents.length > 0
        PopupCaption { text: "Événements" }
        LayoutRepeater {
            model: root.content.events.slice(0, eventsNote.limit)
            Rectangle {
                id: eventRow
                required property var modelData
                Layout.fillWidth: true
                implicitHeight: eventLayout.implicitHeight + 12
                radius: 10
                color: Appearance.subtleFill
                RowLayout {
                    id: eventLayout
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 10
                    SymbolIcon { Layout.preferredWidth: 20; symbol: "calendar"; size: 13; color: Appearance.secondaryTextColor }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: eventRow.modelData.title
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: Appearance.primaryTextColor
                        }
                        Text {
                            Layout.fillWidth: true
                            text: eventRow.modelData.dateText
                                  + (eventRow.modelData.location.length > 0 ? "  · " + eventRow.modelData.location : "")
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Appearance.secondaryTextColor
                        }
                    }
                }
            }
        }
        LeftOutNote {
            id: eventsNote
            total: root.content.events.length
            sentence: (shown, all) => "Seuls les " + shown + " premiers événements sont affichés sur " + all + " : la fiche de l’activité les montre tous."
        }
        LayoutRepeater {
            model: root.content.calendarEvents.slice(0, calendarNote.limit)
            Rectangle {
                id: calendarRow
                required property var modelData
                Layout.fillWidth: true
                implicitHeight: calendarLayout.implicitHeight + 12
                radius: 10
                color: Appearance.subtleFill
                border.width: 1
                border.color: Qt.rgba(root.calendarAccent.r, root.calendarAccent.g, root.calendarAccent.b, 0.25)
                RowLayout {
                    id: calendarLayout
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 10
                    SymbolIcon { Layout.preferredWidth: 20; symbol: "calendar.badge.plus"; size: 13; color: root.calendarAccent }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Text {
                                text: calendarRow.modelData.title
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                color: Appearance.primaryTextColor
                            }
                            Rectangle {
                                implicitWidth: badge.implicitWidth + 12
                                implicitHeight: badge.implicitHeight + 2
                                radius: height / 2
                                color: Qt.rgba(root.calendarAccent.r, root.calendarAccent.g, root.calendarAccent.b, 0.12)
                                Text {
                                    id: badge
                                    anchors.centerIn: parent
                                    text: "Calendrier"
                                    font.pixelSize: 9
                                    font.weight: Font.DemiBold
                                    color: root.calendarAccent
                                }
                            }
                            Item { Layout.fillWidth: true }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: calendarRow.modelData.dateText
                                  + (calendarRow.modelData.location.length > 0 ? "  · " + calendarRow.modelData.location : "")
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Appearance.secondaryTextColor
                        }
                    }
                }
            }
        }
        LeftOutNote {
            id: calendarNote
            total: root.content.calendarEvents.length
            sentence: (shown, all) => "Seuls les " + shown + " premiers événements du calendrier sont affichés sur " + all + " : le calendrier les montre tous."
        }
    }

    ColumnLayout {
        objectName: "popupDocuments"
        Layout.fillWidth: true
        spacing: 8
        visible: root.content.documents.length > 0
        PopupCaption { text: "Documents liés" }
        LayoutRepeater {
            model: root.content.documents.slice(0, documentsNote.limit)
            PopupRowButton {
                required property var modelData
                symbol: modelData.symbol
                title: modelData.title
                statusName: modelData.statusName
                statusColor: Appearance.tagColor(modelData.statusColorOption)
                onClicked: root.sheets.openNestedDocument(root.sheetKey, modelData.id)
            }
        }
        LeftOutNote {
            id: documentsNote
            total: root.content.documents.length
            sentence: (shown, all) => "Seuls les " + shown + " premiers documents sont affichés sur " + all + " : la liste des documents les montre tous."
        }
    }
}
