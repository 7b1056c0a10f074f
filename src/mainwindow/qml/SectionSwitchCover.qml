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
            id: logoFrame
            width: 120
            height: 120
            anchors.horizontalCenter: parent.horizontalCenter
            // The mask is a shader effect, which draws nothing where the
            // window paints without a graphics card: the logo as it is there.
            readonly property bool masked: GraphicsInfo.api !== GraphicsInfo.Software

            AppLogoImage {
                id: logo
                contentView: root.contentView
                anchors.fill: parent
                visible: !logoFrame.masked
            }
            Rectangle {
                id: mask
                anchors.fill: parent
                radius: 22
                visible: false
            }
            OpacityMask {
                visible: logoFrame.masked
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
