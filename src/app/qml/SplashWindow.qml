import QtQuick
import QtQuick.Window

// The borderless splash window: a rounded card of 460 × 310 over a clear window.
Window {
    id: splashWindow
    objectName: "splashWindow"

    width: 460
    height: 310
    minimumWidth: 460
    maximumWidth: 460
    minimumHeight: 310
    maximumHeight: 310
    flags: Qt.SplashScreen | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"
    title: "Velbra Zevi"

    SplashScreen {
        anchors.fill: parent
    }
}
