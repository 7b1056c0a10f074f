import QtQuick
import VelbraZevi

// The accounting section and its sub-tabs.
Item {
    objectName: "accountingPage"
    required property ContentView contentView
}
