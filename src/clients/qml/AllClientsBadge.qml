import QtQuick
import VelbraZevi

// The badge of "Tous les clients": two people on the accent gradient, or on a
// faint white disc when a filter names a client that is gone.
Item {
    id: root
    property real side: 20
    property bool faded: false
    implicitWidth: side
    implicitHeight: side
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: !root.faded
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(0.22, 0.52, 1.0, 1) }
            GradientStop { position: 1; color: Qt.rgba(0.48, 0.30, 0.98, 1) }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: root.faded
        color: Qt.rgba(1, 1, 1, 0.25)
    }
    SymbolIcon {
        anchors.centerIn: parent
        symbol: "person.2.fill"
        size: Math.max(7, root.side * 0.35)
        color: "white"
    }
}
