import QtQuick
import QtQuick.Window

// The help window ("velbra-help"); it exists only while it is open.
Window {
    id: helpWindow
    objectName: "velbra-help"

    width: 960
    height: 680
    title: "Aide — Velbra Zevi"
    color: "#1c1c1e"

    // The help view goes here.
    Item {
        objectName: "helpViewHost"
        anchors.fill: parent
    }
}
