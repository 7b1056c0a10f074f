import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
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

    Item {
        visible: root.versionText.length > 0
        implicitWidth: versionLabel.implicitWidth
        implicitHeight: versionLabel.implicitHeight
        opacity: 0.75
        Text {
            id: versionLabel
            objectName: "sidebarVersionText"
            text: root.versionText
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Medium
            visible: false
        }
        LinearGradient {
            anchors.fill: versionLabel
            source: versionLabel
            start: Qt.point(0, 0)
            end: Qt.point(width, 0)
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0.22, 0.52, 1.0, 1) }
                GradientStop { position: 1; color: Qt.rgba(0.48, 0.3, 0.98, 1) }
            }
        }
    }

    Item { Layout.fillWidth: true }

    ChromeIconTile {
        objectName: "sidebarLockButton"
        symbol: "lock.fill"
        helpText: "Verrouiller le logiciel"
        onClicked: root.contentView.shell.lockSession()
    }
}
