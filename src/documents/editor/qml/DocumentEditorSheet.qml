import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The sheet of a quote or invoice: the two wizard pages of a new document,
// then the form with the live page beside it. Going forward slides in from
// the right, going back from the left.
Control {
    id: root
    objectName: "documentEditorSheet"
    padding: 0
    background: null
    property SheetsState sheets: null
    property string sheetKey: ""
    property bool editing: false
    property var payload: ({})
    readonly property alias editor: documentEditor

    implicitWidth: 1120
    implicitHeight: 760

    DocumentEditor { id: documentEditor }

    // The host sets every property before the next turn of the event loop.
    onSheetKeyChanged: Qt.callLater(start)
    Component.onCompleted: if (sheetKey.length > 0) Qt.callLater(start)
    function start() {
        documentEditor.begin(root.sheets, root.sheetKey, root.editing, root.payload)
    }

    Item {
        id: stage
        anchors.fill: parent
        property int shownStep: documentEditor.step < 3 ? documentEditor.step : 3
        onShownStepChanged: slide.restart()
        ParallelAnimation {
            id: slide
            NumberAnimation { target: page; property: "x"; from: documentEditor.goingBack ? -60 : 60; to: 0; duration: 280; easing.type: Easing.InOutQuad }
            NumberAnimation { target: page; property: "opacity"; from: 0; to: 1; duration: 280; easing.type: Easing.InOutQuad }
        }
        Loader {
            id: page
            width: parent.width
            height: parent.height
            focus: true
            active: documentEditor.active
            sourceComponent: stage.shownStep < 3 ? wizard : form
        }
    }

    Component {
        id: wizard
        DocumentWizardPage {
            editor: documentEditor
            onCloseRequested: root.sheets.chain.closeSheet(root.sheetKey)
        }
    }
    Component {
        id: form
        DocumentFormView {
            editor: documentEditor
            sheets: root.sheets
            sheetKey: root.sheetKey
            onCloseRequested: root.sheets.chain.requestClose(root.sheetKey)
        }
    }
}
