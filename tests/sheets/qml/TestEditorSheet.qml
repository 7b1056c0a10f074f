import QtQuick
import VelbraZevi

// An editor a section would plug into the chain: it gives its save action,
// whose checks pass only when told.
Item {
    id: root
    objectName: "testEditorSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property bool editing: false
    property bool checksPass: false
    property int saves: 0

    implicitWidth: 420
    implicitHeight: 280

    onSheetKeyChanged: {
        if (sheets && sheetKey.length > 0)
            sheets.chain.setSaveAction(sheetKey, () => { root.saves += 1; return root.checksPass })
    }

    Text {
        anchors.centerIn: parent
        text: root.editing ? "Modifier le client" : "Ajouter un client"
        color: Appearance.primaryTextColor
    }
}
