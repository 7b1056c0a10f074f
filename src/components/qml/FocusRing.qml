import QtQuick
import VelbraZevi

// The ring that shows which control has the keyboard focus.
Rectangle {
    property bool shown: false
    property real cornerRadius: 6
    anchors.fill: parent
    anchors.margins: -2
    radius: cornerRadius + 2
    color: "transparent"
    border.width: 2
    border.color: Appearance.accentColor
    visible: shown
}
