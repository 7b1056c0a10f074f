import QtQuick
import VelbraZevi

// The documents list, with the clients that have a document, and its confirmations.
Item {
    objectName: "documentsPage"
    required property ContentView contentView
}
