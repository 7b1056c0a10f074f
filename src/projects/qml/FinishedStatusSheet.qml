import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Activité finalisée": an optional end date and the badge, then "OK".
FocusScope {
    id: sheet
    objectName: "finishedStatusSheet"
    property SheetsState sheets
    property string sheetKey
    property var payload
    readonly property ProjectsState projects: payload as ProjectsState
    implicitWidth: 480
    implicitHeight: column.implicitHeight + 56

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 28
        spacing: 22
        Text { text: "Activité finalisée"; font.pixelSize: 28; font.bold: true; color: Appearance.primaryTextColor }
        RowLayout {
            spacing: 10
            AppSwitch {
                objectName: "finishEndDateSwitch"
                // Return turns it as the space bar does.
                Keys.onReturnPressed: { toggle(); toggled() }
                Accessible.name: "Ajouter une date de fin"
                checked: sheet.projects ? sheet.projects.finishHasEndDate : false
                onToggled: sheet.projects.finishHasEndDate = checked
            }
            Text { text: "Ajouter une date de fin"; font.pixelSize: 15; font.weight: Font.Medium; color: Appearance.primaryTextColor }
        }
        RowLayout {
            visible: sheet.projects && sheet.projects.finishHasEndDate
            spacing: 10
            Text { text: "Date de fin"; color: Appearance.primaryTextColor; font.pixelSize: 13 }
            DatePickerField {
                objectName: "finishEndDateField"
                value: sheet.projects ? sheet.projects.finishEndDate : new Date()
                onPicked: (year, month, day) => sheet.projects.setFinishEndDay(year, month, day)
            }
        }
        ColumnLayout {
            spacing: 10
            Text { text: "Badge"; font.pixelSize: 15; font.bold: true; color: Appearance.primaryTextColor }
            ProjectSegmented {
                objectName: "finishBadgeChoice"
                options: [{ label: "Livré", value: false }, { label: "Terminé", value: true }]
                current: sheet.projects ? sheet.projects.finishCompletionFinished : false
                onChosen: (value) => sheet.projects.finishCompletionFinished = value
            }
        }
        RowLayout {
            Layout.fillWidth: true
            GlassButton {
                objectName: "finishCancelButton"
                Layout.fillWidth: false
                Layout.preferredWidth: 120
                title: "Annuler"
                onClicked: sheet.projects.cancelFinished()
            }
            Item { Layout.fillWidth: true }
            GlassButton {
                objectName: "finishOKButton"
                Layout.fillWidth: false
                Layout.preferredWidth: 100
                title: "OK"
                isLoading: sheet.projects.isSavingFinish
                onClicked: sheet.projects.confirmFinished()
            }
        }
        Item { Layout.fillHeight: true }
    }
}
