import QtQuick
import VelbraZevi

// The service catalogue.
Item {
    objectName: "servicesPage"
    required property ContentView contentView
}
