import QtQuick
import VelbraZevi

// The clients list.
Item {
    objectName: "clientsPage"
    required property ContentView contentView
}
