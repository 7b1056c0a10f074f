import QtQuick
import VelbraZevi

// A page of the section given, the sheets over it, and a client picker
// beside it as another form would hold it.
Rectangle {
    id: host
    required property ContentView contentView
    property string pageSource: ""
    property string pickerSheetKey: ""
    property string picked: "none"
    property bool showsPicker: false

    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop { position: 0; color: Appearance.windowGradientStart }
        GradientStop { position: 1; color: Appearance.windowGradientEnd }
    }
    Binding { target: Appearance; property: "mode"; value: host.contentView.appearanceMode }

    Loader {
        id: page
        objectName: "pageLoader"
        anchors.fill: parent
        anchors.margins: 24
        anchors.rightMargin: host.showsPicker ? 280 : 24
        Component.onCompleted: setSource(host.pageSource, { "contentView": host.contentView })
    }
    ClientPicker {
        objectName: "hostPicker"
        visible: host.showsPicker
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        sheets: host.contentView.sheets
        sheetKey: host.pickerSheetKey
        onPicked: (clientID) => host.picked = clientID
    }
    // In the top-right margin, the switch that shows or hides that picker.
    Rectangle {
        objectName: "hostPickerToggle"
        x: host.width - 22
        y: 2
        width: 20
        height: 20
        color: "grey"
        MouseArea {
            anchors.fill: parent
            onClicked: host.showsPicker = !host.showsPicker
        }
    }
    SheetChainHost {
        anchors.fill: parent
        sheets: host.contentView.sheets
    }
}
