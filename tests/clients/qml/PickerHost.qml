import QtQuick
import VelbraZevi

// A form-like host of the client picker.
Rectangle {
    id: host
    property SheetsState sheets: null
    property string sheetKey: ""
    property string picked: "none"
    property int closeRequests: 0
    color: Appearance.windowGradientStart

    ClientPicker {
        id: picker
        objectName: "picker"
        x: 20
        y: 20
        focus: true
        sheets: host.sheets
        sheetKey: host.sheetKey
        onPicked: (clientID) => host.picked = clientID
        onCloseRequested: host.closeRequests++
    }
}
