import QtQuick
import Qt5Compat.GraphicalEffects
import VelbraZevi

// Covers the sidebar and the page while the section changes: the window
// background, the logo tile and the spinner.
Item {
    id: root
    objectName: "sectionSwitchCover"
    required property ContentView contentView

    WindowBackground {
        anchors.fill: parent
    }

    Column {
        anchors.centerIn: parent
        spacing: 22

        Item {
            width: 120
            height: 120
            anchors.horizontalCenter: parent.horizontalCenter

            AppLogoImage {
                id: logo
                contentView: root.contentView
                anchors.fill: parent
                visible: false
            }
            Rectangle {
                id: mask
                anchors.fill: parent
                radius: 22
                visible: false
            }
            OpacityMask {
                anchors.fill: parent
                source: logo
                maskSource: mask
            }
        }
        PremiumLoader {
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
