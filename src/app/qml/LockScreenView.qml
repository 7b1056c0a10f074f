import QtQuick
import VelbraZevi

// The lock screen of an open session.
Item {
    id: root
    objectName: "lockScreenView"
    required property ContentView contentView
}
