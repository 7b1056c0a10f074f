import QtQuick
import VelbraZevi

// The whole content of the main window, drawn from the main view's state.
Item {
    id: root
    objectName: "contentViewRoot"
    required property ContentView contentView

    // Every colour of the interface follows the session's appearance.
    Binding {
        target: Appearance
        property: "mode"
        value: root.contentView.appearanceMode
    }

    WindowBackground {
        anchors.fill: parent
    }
}
