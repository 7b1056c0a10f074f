import QtQuick
import VelbraZevi

// A sheet's content on the window's background, given what the sheet chain
// host would give it.
WindowBackground {
    id: host
    property SheetsState sheets: null
    property string sheetKey: ""
    property url source
    property var payload: ({})
    property bool editing: false
    readonly property Item content: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        anchors.margins: 20
        focus: true
        source: host.source
        onLoaded: {
            const values = { sheets: host.sheets, editing: host.editing, payload: host.payload, sheetKey: host.sheetKey }
            for (const name in values) {
                if (name in item)
                    item[name] = values[name]
            }
            item.focus = true
        }
    }
}
