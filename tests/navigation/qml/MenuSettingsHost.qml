import QtQuick
import QtQuick.Layouts
import VelbraZevi

// Rows of the menu organisation as the settings screen shows them.
Rectangle {
    id: root
    property string mode: "Sombre"
    property string projectsTitle: "Activités"
    width: 640
    height: 260
    color: mode === "Clair" ? "#f4f5f9" : "#1c1c21"

    Binding {
        target: Appearance
        property: "mode"
        value: root.mode
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 16
        columns: 2
        columnSpacing: 8
        rowSpacing: 8
        MenuSettingsRow {
            objectName: "projectsRow"
            Layout.fillWidth: true
            entry: ({ defaultKey: "projects", displayName: root.projectsTitle, systemName: "briefcase" })
            tint: Qt.rgba(0.3, 0.55, 1.0, 1)
            isOn: true
            renamable: true
            onRenamed: (text) => root.projectsTitle = text
        }
        MenuSettingsRow {
            objectName: "stockRow"
            Layout.fillWidth: true
            entry: ({ defaultKey: "stock", displayName: "Stock", systemName: "shippingbox" })
            tint: Qt.rgba(0.4, 0.45, 0.85, 1)
            isOn: false
        }
        MenuSettingsRow {
            objectName: "lockedRow"
            Layout.fillWidth: true
            entry: ({ defaultKey: "clients", displayName: "Clients", systemName: "person.2" })
            tint: Qt.rgba(0.2, 0.7, 0.75, 1)
            isOn: true
            isLocked: true
        }
    }
}
