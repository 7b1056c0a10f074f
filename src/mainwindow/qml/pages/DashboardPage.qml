import QtQuick
import VelbraZevi

// The dashboard, in a vertical scroll view.
Item {
    objectName: "dashboardPage"
    required property ContentView contentView
}
