import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The footer of a sheet: "Enregistrer" at the trailing edge, with its spinner
// while a save runs.
RowLayout {
    id: root
    property bool isSaving: false
    property real buttonWidth: 150
    signal saveRequested()

    objectName: "sheetSaveFooter"
    Layout.fillWidth: true

    Item { Layout.fillWidth: true }
    GlassButton {
        objectName: "sheetSaveButton"
        Layout.fillWidth: false
        Layout.preferredWidth: root.buttonWidth
        title: "Enregistrer"
        systemImage: "square.and.arrow.down"
        isLoading: root.isSaving
        onClicked: root.saveRequested()
    }
}
