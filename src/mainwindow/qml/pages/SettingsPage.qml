import QtQuick
import VelbraZevi

// The settings screen, in a vertical scroll view, with the session password sheet.
Item {
    objectName: "settingsPage"
    required property ContentView contentView
}
