import QtQuick
import VelbraZevi

// The sidebar: menu of the sections, session and lock buttons.
Item {
    id: root
    objectName: "sidebarView"
    required property ContentView contentView
}
