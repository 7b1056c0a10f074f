import QtQuick
import VelbraZevi

// The launch screen: session picker, lock page, creation wizard.
Item {
    id: root
    objectName: "launchView"
    required property ContentView contentView
}
