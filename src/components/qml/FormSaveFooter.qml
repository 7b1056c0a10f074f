import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The footer of a record form: "Enregistrer" when editing, "Ajouter" when
// creating; the request carries the editing flag.
RowLayout {
    id: root
    property bool isEditing: false
    property bool isSaving: false
    property real buttonWidth: 150
    signal saveRequested(bool isEditing)

    objectName: "formSaveFooter"
    Layout.fillWidth: true

    Item { Layout.fillWidth: true }
    GlassButton {
        objectName: "formSaveButton"
        Layout.fillWidth: false
        Layout.preferredWidth: root.buttonWidth
        title: root.isEditing ? "Enregistrer" : "Ajouter"
        systemImage: root.isEditing ? "square.and.arrow.down" : "plus"
        isLoading: root.isSaving
        onClicked: root.saveRequested(root.isEditing)
    }
}
