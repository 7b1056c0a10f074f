import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// An event of the selected activity: name, place, duration, date and time.
FocusScope {
    id: sheet
    objectName: "projectEventSheet"
    property SheetsState sheets
    property string sheetKey
    property bool editing
    property var payload
    readonly property ProjectsState projects: payload as ProjectsState
    implicitWidth: 520
    implicitHeight: column.implicitHeight + 56

    // Changes of the name or the date mark the sheet changed (the section does).
    function save() { return sheet.projects.saveEvent() }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 28
        spacing: 20
        RowLayout {
            Layout.fillWidth: true
            Text {
                text: sheet.editing ? "Modifier l’événement" : "Ajouter un événement"
                textFormat: Text.PlainText
                font.pixelSize: 28; font.bold: true
                color: Appearance.primaryTextColor
            }
            Item { Layout.fillWidth: true }
            SheetCloseButton { onClicked: sheet.sheets.chain.requestClose(sheet.sheetKey) }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 16
            ProjectTextField {
                id: nameField
                objectName: "eventNameField"
                focus: true
                Layout.fillWidth: true
                placeholderText: "Nom de l’événement"
                text: sheet.projects ? sheet.projects.eventName : ""
                onTextEdited: sheet.projects.eventName = text
                onAccepted: sheet.save()
            }
            ProjectTextField {
                objectName: "eventLocationField"
                Layout.fillWidth: true
                placeholderText: "Lieu (facultatif)"
                text: sheet.projects ? sheet.projects.eventLocation : ""
                onTextEdited: sheet.projects.eventLocation = text
            }
            ProjectTextField {
                objectName: "eventDurationField"
                Layout.fillWidth: true
                placeholderText: "Durée (facultatif)"
                text: sheet.projects ? sheet.projects.eventDuration : ""
                onTextEdited: sheet.projects.eventDuration = text
            }
            RowLayout {
                spacing: 10
                Text { text: "Date"; color: Appearance.primaryTextColor; font.pixelSize: 13 }
                FrenchDateField {
                    objectName: "eventDateField"
                    withTime: true
                    value: sheet.projects ? sheet.projects.eventDate : new Date()
                    onEdited: (d) => sheet.projects.eventDate = d
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            GlassButton {
                objectName: "eventSaveButton"
                Layout.fillWidth: false
                Layout.preferredWidth: 170
                title: sheet.editing ? "Enregistrer" : "Ajouter"
                systemImage: sheet.editing ? "square.and.arrow.down" : "plus"
                isLoading: !!sheet.sheets && sheet.sheets.isSaving
                onClicked: sheet.save()
            }
        }
        Item { Layout.fillHeight: true }
    }
}
