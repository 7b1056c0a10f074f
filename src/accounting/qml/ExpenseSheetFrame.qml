import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The frame of both expense sheets: title and close button, the sections in a
// scrolling body, "Enregistrer" at the foot. The accounting section comes as
// the payload; the close button goes through the unsaved-changes guard.
FocusScope {
    id: root
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload
    property string heading: ""
    readonly property AccountingState accounting: payload as AccountingState
    readonly property ExpenseFormState form: accounting ? accounting.expenseForm : null
    default property alias sections: body.data
    signal saveRequested()

    implicitWidth: 720
    implicitHeight: 760

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 22

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "expenseSheetTitle"
                Layout.fillWidth: true
                text: root.heading
                textFormat: Text.PlainText
                font.pixelSize: 28
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                objectName: "expenseSheetCloseButton"
                focusPolicy: Qt.TabFocus
                onClicked: root.sheets.chain.requestClose(root.sheetKey)
            }
        }
        FocusFollower { flickable: scroll.contentItem }
        SheetScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                id: body
                width: scroll.availableWidth
                spacing: 16
            }
        }
        SheetSaveFooter {
            buttonWidth: 180
            // Expenses save one at a time: busy while an editor's save runs.
            isSaving: !!root.sheets && root.sheets.isSaving
            onSaveRequested: root.saveRequested()
        }
    }
}
