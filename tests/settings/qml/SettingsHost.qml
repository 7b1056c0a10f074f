import QtQuick
import VelbraZevi

// The main window reduced to the settings page and the sheet chain's host.
Item {
    id: host
    width: 1100
    height: 900
    required property ContentView contentView

    Binding {
        target: Appearance
        property: "mode"
        value: host.contentView.appearanceMode
    }

    WindowBackground { anchors.fill: parent }
    Loader {
        objectName: "pageLoader"
        anchors.fill: parent
        anchors.margins: 24
        Component.onCompleted: setSource("qrc:/VelbraZevi/settings/qml/SettingsPage.qml", { contentView: host.contentView })
    }
    SheetChainHost {
        anchors.fill: parent
        sheets: host.contentView.sheets
    }
}
