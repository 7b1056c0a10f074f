import QtQuick

// The dim under the tour's cards: it takes every click, wheel and hover of the
// window, so that nothing reaches the main window under it.
Rectangle {
    property real dim: 0.52
    anchors.fill: parent
    color: Qt.rgba(0, 0, 0, dim)
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }
}
