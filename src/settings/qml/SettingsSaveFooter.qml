import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The footer of a settings sheet: "Enregistrer" at the trailing edge, with its
// spinner while a save runs (presses are ignored meanwhile).
RowLayout {
    id: root
    property bool isSaving: false
    property real buttonWidth: 150
    signal saveRequested()

    objectName: "settingsSaveFooter"
    Layout.fillWidth: true

    Item { Layout.fillWidth: true }
    KeyButton {
        objectName: "settingsSaveButton"
        Layout.preferredWidth: root.buttonWidth
        implicitHeight: button.implicitHeight
        cornerRadius: 16
        accessibleName: "Enregistrer"
        onClicked: if (!root.isSaving) root.saveRequested()
        GlassButton {
            id: button
            anchors.fill: parent
            title: "Enregistrer"
            systemImage: "square.and.arrow.down"
            isLoading: root.isSaving
            onClicked: root.saveRequested()
        }
    }
}
