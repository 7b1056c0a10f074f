import QtQuick
import VelbraZevi

// The loading screen's content: the logo over an indeterminate progress bar.
Column {
    id: root
    objectName: "loadingScreenContent"
    required property ContentView contentView
    spacing: 22

    AppLogoImage {
        contentView: root.contentView
        width: 180
        height: 96
        anchors.horizontalCenter: parent.horizontalCenter
    }
    IndeterminateBar {
        width: 220
        tint: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.6) : "white"
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
