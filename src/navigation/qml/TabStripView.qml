import QtQuick
import VelbraZevi

// The strip of open sections, the notification bell and the session menu.
Item {
    id: root
    objectName: "tabStripView"
    required property ContentView contentView
}
