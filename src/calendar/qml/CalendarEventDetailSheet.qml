import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The detail of one calendar entry: its kind and title, when and where, a
// personal event's reminder, repetition and links, its notes and amount, and
// its actions ("Supprimer" and "Modifier", or "Ouvrir dans …").
FocusScope {
    id: sheet
    objectName: "calendarEventDetail"
    property SheetsState sheets
    property string sheetKey
    property var payload
    readonly property CalendarState calendar: payload as CalendarState
    readonly property calendarEventDetail detail: calendar ? calendar.detail : ({})
    readonly property color tint: Appearance.colorFromHex(detail.colorHex)
    readonly property color secondary: Appearance.adaptiveColor(0.62, 0.65)
    implicitWidth: 400
    implicitHeight: column.implicitHeight + 48

    component InfoRow: RowLayout {
        property string symbol
        property string text
        property bool muted: false
        Layout.fillWidth: true
        visible: text !== ""
        spacing: 8
        SymbolIcon {
            symbol: parent.symbol
            size: 13
            color: sheet.secondary
        }
        Text {
            Layout.fillWidth: true
            text: parent.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: parent.muted ? sheet.secondary : Appearance.primaryTextColor
        }
    }

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: sheet.width - 48
        height: Math.max(implicitHeight, sheet.height - 48)
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Row {
                    spacing: 6
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10
                        height: 10
                        radius: 5
                        color: sheet.tint
                    }
                    Text {
                        objectName: "calendarDetailKind"
                        text: sheet.detail.kindLabel
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: sheet.tint
                    }
                }
                Text {
                    objectName: "calendarDetailTitle"
                    Layout.fillWidth: true
                    text: sheet.detail.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }
            }
            SheetCloseButton {
                Layout.alignment: Qt.AlignTop
                focusPolicy: Qt.TabFocus
                onClicked: sheet.calendar.closeDetail()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                symbol: "calendar"
                size: 13
                color: sheet.secondary
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "calendarDetailDate"
                    text: sheet.detail.dateText
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Appearance.primaryTextColor
                }
                Text {
                    visible: text !== ""
                    text: sheet.detail.timeText
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: sheet.secondary
                }
            }
        }
        // What the entry does not have is not made.
        Loader {
            Layout.fillWidth: true
            active: sheet.detail.location !== ""
            visible: active
            sourceComponent: InfoRow { symbol: "mappin.and.ellipse"; text: sheet.detail.location }
        }
        Loader {
            Layout.fillWidth: true
            active: sheet.detail.reminderText !== ""
            visible: active
            sourceComponent: InfoRow { symbol: "bell"; text: sheet.detail.reminderText }
        }
        Loader {
            Layout.fillWidth: true
            active: sheet.detail.repetitionText !== ""
            visible: active
            sourceComponent: InfoRow { symbol: "repeat"; text: sheet.detail.repetitionText }
        }
        Loader {
            Layout.fillWidth: true
            active: sheet.detail.notes !== ""
            visible: active
            sourceComponent: InfoRow { symbol: "text.alignleft"; text: sheet.detail.notes; muted: true }
        }

        Loader {
            Layout.fillWidth: true
            active: sheet.detail.links.length > 0
            visible: active
            sourceComponent: ColumnLayout {
                objectName: "calendarDetailLinks"
                spacing: 6
                Text {
                    text: "LIENS"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: sheet.secondary
                }
                LayoutRepeater {
                    model: sheet.detail.links
                    delegate: AbstractButton {
                        id: link
                        required property var modelData
                        required property int index
                        objectName: "calendarDetailLink"
                        focusPolicy: Qt.TabFocus
                        Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                        FocusRing { shown: link.visualFocus; cornerRadius: 8 }
                        Layout.fillWidth: true
                        implicitHeight: 32
                        background: Rectangle {
                            radius: 8
                            color: Qt.rgba(link.modelData.tint.r, link.modelData.tint.g, link.modelData.tint.b, link.hovered ? 0.18 : 0.1)
                        }
                        contentItem: Item {
                            Row {
                                x: 10
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    symbol: link.modelData.symbol
                                    size: 13
                                    color: link.modelData.tint
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: link.modelData.title
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    color: Appearance.primaryTextColor
                                }
                            }
                        }
                        onClicked: sheet.calendar.openDetailLink(index)
                    }
                }
            }
        }

        // At its own width, to the left, as the row was.
        Loader {
            active: sheet.detail.amountText !== ""
            visible: active
            sourceComponent: RowLayout {
                spacing: 8
                SymbolIcon {
                    symbol: "eurosign.circle"
                    size: 13
                    color: sheet.secondary
                }
                Text {
                    objectName: "calendarDetailAmount"
                    text: sheet.detail.amountText
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: sheet.tint
                }
            }
        }

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            // "Supprimer" and "Modifier" of a personal event.
            Loader {
                active: sheet.detail.isPersonal
                visible: active
                sourceComponent: Row {
                    spacing: 12
                    AbstractButton {
                        objectName: "calendarDetailDeleteButton"
                        focusPolicy: Qt.TabFocus
                        Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                        FocusRing { shown: parent.visualFocus }
                        implicitWidth: deleteRow.implicitWidth
                        implicitHeight: 28
                        background: null
                        contentItem: Item {
                            Row {
                                id: deleteRow
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 5
                                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "trash"; size: 13; color: Appearance.systemRed }
                                Text { text: "Supprimer"; font.pixelSize: 13; font.weight: Font.Medium; color: Appearance.systemRed }
                            }
                        }
                        onClicked: sheet.calendar.deletePopupCustomEvent()
                    }
                    AbstractButton {
                        objectName: "calendarDetailEditButton"
                        focusPolicy: Qt.TabFocus
                        Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                        FocusRing { shown: parent.visualFocus }
                        implicitWidth: editRow.implicitWidth
                        implicitHeight: 28
                        background: null
                        contentItem: Item {
                            Row {
                                id: editRow
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 5
                                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "pencil"; size: 13; color: Appearance.primaryTextColor }
                                Text { text: "Modifier"; font.pixelSize: 13; font.weight: Font.Medium; color: Appearance.primaryTextColor }
                            }
                        }
                        onClicked: sheet.calendar.editPopupCustomEvent()
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Loader {
                active: sheet.detail.openLabel !== ""
                visible: active
                sourceComponent: AbstractButton {
                    id: openButton
                    objectName: "calendarDetailOpenButton"
                    focusPolicy: Qt.TabFocus
                    Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                    FocusRing { shown: openButton.visualFocus; cornerRadius: 12 }
                    implicitWidth: openRow.implicitWidth + 32
                    implicitHeight: openRow.implicitHeight + 20
                    background: Rectangle { radius: 12; color: Appearance.accentColor; opacity: openButton.down ? 0.8 : 1 }
                    contentItem: Item {
                        Row {
                            id: openRow
                            anchors.centerIn: parent
                            spacing: 6
                            Text { text: sheet.detail.openLabel; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.Medium; color: "white" }
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "arrow.right"; size: 11; color: "white" }
                        }
                    }
                    onClicked: sheet.calendar.openDetailInSection()
                }
            }
        }
    }
}
