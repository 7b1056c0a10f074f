import QtQuick
import VelbraZevi

// The projects list, with the clients that have a non-personal activity.
Item {
    objectName: "projectsPage"
    required property ContentView contentView
}
