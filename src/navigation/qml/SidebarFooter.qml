import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The sidebar's footer: the settings button, the version and the lock button.
RowLayout {
    id: root
    required property ContentView contentView
    readonly property string versionText: contentView.navigation.versionText

    objectName: "sidebarFooter"
    spacing: 10

    ChromeIconTile {
        objectName: "sidebarSettingsButton"
        symbol: "gearshape.fill"
        helpText: "Réglages"
        onClicked: root.contentView.navigation.showSettingsFromSidebar()
    }

    Item { Layout.fillWidth: true }

    GradientText {
        objectName: "sidebarVersionText"
        visible: root.versionText.length > 0
        opacity: 0.75
        text: root.versionText
        font.pixelSize: 11
        font.weight: Font.Medium
        startColor: Qt.rgba(0.22, 0.52, 1.0, 1)
        endColor: Qt.rgba(0.48, 0.3, 0.98, 1)
    }

    Item { Layout.fillWidth: true }

    ChromeIconTile {
        objectName: "sidebarLockButton"
        symbol: "lock.fill"
        helpText: "Verrouiller le logiciel"
        onClicked: root.contentView.shell.lockSession()
    }
}
