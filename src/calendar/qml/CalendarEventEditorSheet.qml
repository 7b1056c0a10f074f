import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Nouvel événement" / "Modifier l'événement": a personal calendar event. The
// editor comes as the payload; it saves and closes the sheet itself.
FocusScope {
    id: root
    property SheetsState sheets: null
    property string sheetKey: ""
    property string kind: ""
    property bool editing: false
    property string title: ""
    property var payload
    readonly property CalendarEventEditor editor: payload as CalendarEventEditor
    readonly property color secondary: Appearance.adaptiveColor(0.62, 0.65)

    objectName: "calendarEventEditorSheet"
    implicitWidth: 600
    implicitHeight: 560

    component Caption: Text {
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: root.secondary
    }
    component Field: TextField {
        font.pixelSize: 13
        color: Appearance.primaryTextColor
        placeholderTextColor: root.secondary
        selectByMouse: true
        padding: 10
        background: Rectangle {
            radius: 10
            color: Appearance.subtleFill
            border.width: parent.activeFocus ? 2 : 0
            border.color: Appearance.accentColor
        }
    }
    component Choice: PlainComboBox {
        id: box
        implicitHeight: 34
        font.pixelSize: 13
        background: Rectangle {
            radius: 10
            color: Appearance.subtleFill
            border.width: box.visualFocus ? 2 : 0
            border.color: Appearance.accentColor
        }
        contentItem: Text {
            leftPadding: 12
            rightPadding: 28
            verticalAlignment: Text.AlignVCenter
            text: box.displayText
            textFormat: Text.PlainText
            font: box.font
            color: Appearance.primaryTextColor
            elide: Text.ElideRight
        }
        indicator: SymbolIcon {
            x: box.width - width - 12
            y: (box.height - height) / 2
            symbol: "chevron.up.chevron.down"; size: 10
            color: root.secondary
        }
        popup.background: Rectangle {
            radius: 10
            color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
            border.width: 1
            border.color: Appearance.adaptiveColor(0.08, 0.1)
        }
    }

    FocusFollower { flickable: scroller }
    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: SheetScrollBar {}

        ColumnLayout {
            id: column
            x: 24
            y: 24
            width: scroller.width - 48
            spacing: 20

            RowLayout {
                Layout.fillWidth: true
                Text {
                    objectName: "calendarEventEditorTitle"
                    text: root.editing ? "Modifier l'événement" : "Nouvel événement"
                    textFormat: Text.PlainText
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }
                Item { Layout.fillWidth: true }
                SheetCloseButton { focusPolicy: Qt.TabFocus; onClicked: root.editor.requestClose() }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Caption { text: "Titre" }
                Field {
                    id: titleField
                    objectName: "calendarEventTitleField"
                    Layout.fillWidth: true
                    focus: true
                    placeholderText: "ex. Réunion client"
                    text: root.editor ? root.editor.title : ""
                    onTextEdited: root.editor.editTitle(text)
                    onAccepted: root.editor.saveCustomEvent()
                    background: Rectangle {
                        radius: 10
                        color: Appearance.subtleFill
                        border.width: root.editor && root.editor.titleMissing ? 2 : titleField.activeFocus ? 2 : 0
                        border.color: root.editor && root.editor.titleMissing ? Appearance.systemRed : Appearance.accentColor
                    }
                }
                Text {
                    objectName: "calendarEventTitleMissing"
                    visible: root.editor && root.editor.titleMissing
                    text: "Donnez un titre à l'événement."
                    font.pixelSize: 11
                    color: Appearance.systemRed
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Caption { text: "Lieu" }
                Field {
                    objectName: "calendarEventLocationField"
                    Layout.fillWidth: true
                    placeholderText: "ex. 12 rue de la Paix, Paris"
                    text: root.editor ? root.editor.location : ""
                    onTextEdited: root.editor.editLocation(text)
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Caption { text: "Date" }
                // Placed by hand: a row layout left the time out when it
                // appeared with the editor, and drew it over the date.
                Item {
                    id: dateRow
                    readonly property real gap: 12
                    Layout.fillWidth: true
                    implicitHeight: Math.max(dateField.implicitHeight, timeField.implicitHeight, allDayBox.implicitHeight)
                    DatePickerField {
                        id: dateField
                        objectName: "calendarEventDateField"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, dateRow.width - allDayBox.width - dateRow.gap
                                        - (timeField.visible ? timeField.width + dateRow.gap : 0))
                        value: root.editor ? root.editor.date : new Date()
                        onPicked: (y, m, d) => root.editor.pickDay(y, m, d)
                    }
                    Field {
                        id: timeField
                        objectName: "calendarEventTimeField"
                        visible: !!root.editor && !root.editor.isAllDay
                        x: dateField.width + dateRow.gap
                        anchors.verticalCenter: parent.verticalCenter
                        width: 80
                        horizontalAlignment: Text.AlignHCenter
                        inputMask: "99:99"
                        text: root.editor ? root.editor.timeText() : ""
                        Connections {
                            target: root.editor
                            function onDateChanged() { timeField.text = root.editor.timeText() }
                        }
                        onEditingFinished: {
                            const parts = text.split(":")
                            const h = parseInt(parts[0]), m = parseInt(parts[1])
                            if (!isNaN(h) && !isNaN(m))
                                root.editor.pickTime(h, m)
                            text = root.editor.timeText()
                        }
                    }
                    CheckBox {
                        id: allDayBox
                        objectName: "calendarEventAllDay"
                        x: dateRow.width - width
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Journée entière"
                        checked: root.editor ? root.editor.isAllDay : false
                        onToggled: root.editor.setAllDayTicked(checked)
                        font.pixelSize: 13
                        contentItem: Text {
                            leftPadding: parent.indicator.width + 6
                            verticalAlignment: Text.AlignVCenter
                            text: parent.text
                            textFormat: Text.PlainText
                            font: parent.font
                            color: Appearance.primaryTextColor
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: 6
                    Caption { text: "Alerte" }
                    Choice {
                        objectName: "calendarEventAlertMenu"
                        Layout.fillWidth: true
                        model: root.editor ? root.editor.alertLabels : []
                        currentIndex: root.editor ? root.editor.alertIndex : 0
                        onActivated: (index) => root.editor.pickAlert(index)
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: 6
                    Caption { text: "Récurrence" }
                    Choice {
                        objectName: "calendarEventRecurrenceMenu"
                        Layout.fillWidth: true
                        model: root.editor ? root.editor.recurrenceLabels : []
                        currentIndex: root.editor ? root.editor.recurrenceIndex : 0
                        onActivated: (index) => root.editor.pickRecurrence(index)
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Caption { text: "Tag (facultatif)" }
                Choice {
                    id: tagMenu
                    objectName: "calendarEventTagMenu"
                    Layout.fillWidth: true
                    model: root.editor ? root.editor.tagChoices : null
                    textRole: "label"
                    currentIndex: root.editor ? root.editor.tagIndex : 0
                    onActivated: (index) => root.editor.pickTag(index)
                    delegate: ItemDelegate {
                        required property string label
                        required property string hex
                        required property int index
                        width: tagMenu.width
                        highlighted: tagMenu.highlightedIndex === index
                        background: Rectangle { color: parent.highlighted ? Appearance.subtleFill : "transparent" }
                        contentItem: Row {
                            spacing: 6
                            Rectangle {
                                visible: hex.length > 0
                                anchors.verticalCenter: parent.verticalCenter
                                width: 8; height: 8; radius: 4
                                color: Appearance.colorFromHex(hex)
                            }
                            Text { text: label; textFormat: Text.PlainText; font.pixelSize: 13; color: Appearance.primaryTextColor }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                Caption { text: "Lier à (facultatif)" }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    CalendarLinkPickerField {
                        objectName: "calendarEventClientsPicker"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        caption: "Clients"
                        picker: root.editor ? root.editor.clientPicker : null
                    }
                    CalendarLinkPickerField {
                        objectName: "calendarEventProjectsPicker"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        caption: "Activités"
                        picker: root.editor ? root.editor.projectPicker : null
                    }
                }
                CalendarLinkPickerField {
                    objectName: "calendarEventDocumentsPicker"
                    Layout.fillWidth: true
                    caption: "Devis / Factures"
                    picker: root.editor ? root.editor.documentPicker : null
                }
            }

            NotesEditorCard {
                objectName: "calendarEventNotes"
                Layout.fillWidth: true
                caption: "Notes"
                text: root.editor ? root.editor.notes : ""
                minimumHeight: 80
                onEdited: (text) => root.editor.editNotes(text)
            }

            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                GlassButton {
                    objectName: "calendarEventSaveButton"
                    Layout.preferredWidth: 160
                    title: root.editing ? "Enregistrer" : "Ajouter"
                    systemImage: root.editing ? "square.and.arrow.down" : "plus"
                    isLoading: !!root.sheets && root.sheets.isSaving
                    onClicked: root.editor.saveCustomEvent()
                }
            }
        }
    }
}
