import QtQuick
import QtQuick.Window
import VelbraZevi

// The help window ("velbra-help"); it exists only while it is open. It reads
// nothing of the session and keeps the dark appearance whatever the window's.
Window {
    id: helpWindow
    objectName: "velbra-help"

    width: 960
    height: 680
    minimumWidth: 920
    minimumHeight: 600
    title: "Aide — Velbra Zevi"
    color: "#0c0c18"

    HelpView {
        objectName: "helpViewHost"
        anchors.fill: parent
    }

    Shortcut {
        sequences: [StandardKey.Close]
        onActivated: helpWindow.close()
    }
    Shortcut {
        sequence: "Escape"
        onActivated: helpWindow.close()
    }
}
