import QtQuick
import VelbraZevi

// The external tools, behind their access code.
Item {
    objectName: "externalToolsPage"
    required property ContentView contentView
}
