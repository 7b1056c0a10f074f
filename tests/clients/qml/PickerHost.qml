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
        selectedClientID: host.picked === "none" ? "" : host.picked
        onPicked: (clientID) => host.picked = clientID
        onCloseRequested: host.closeRequests++
    }

    property string filterClientID: ""
    ClientFilterButton {
        objectName: "filterButton"
        x: 300
        y: 20
        sheets: host.sheets
        selectedClientID: host.filterClientID
        onPicked: (clientID) => host.filterClientID = clientID
    }
}
