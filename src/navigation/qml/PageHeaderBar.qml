import QtQuick
import VelbraZevi

// The page header: search, title, filters, add and export buttons.
Item {
    id: root
    objectName: "pageHeaderBar"
    required property ContentView contentView
}
