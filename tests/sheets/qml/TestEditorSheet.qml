import QtQuick
import VelbraZevi

// An editor a section would plug into the chain; the test gives its save.
Item {
    id: root
    objectName: "testEditorSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property bool editing: false

    implicitWidth: 420
    implicitHeight: 280

    Text {
        anchors.centerIn: parent
        text: root.editing ? "Modifier le client" : "Ajouter un client"
        color: Appearance.primaryTextColor
    }
}
