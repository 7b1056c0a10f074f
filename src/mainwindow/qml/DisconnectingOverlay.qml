import QtQuick
import VelbraZevi

// "Déconnexion en cours…": covers the window while the session is being left
// (or "Ouverture de la session…" while another one is being opened).
Item {
    id: root
    objectName: "disconnectingOverlay"
    required property ContentView contentView
    property string text: "Déconnexion en cours…"

    WindowBackground {
        anchors.fill: parent
    }
    // Nothing below takes a click meanwhile.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }
    Column {
        anchors.centerIn: parent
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
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "disconnectingOverlayText"
            text: root.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.55) : Qt.rgba(1, 1, 1, 0.55)
        }
    }
}
