import QtQuick
import VelbraZevi

// The ring that shows which control has the keyboard focus: drawn from a
// small picture that the rings of one look share, and holding nothing while
// hidden (a hidden rounded Rectangle keeps its corner pictures for each
// control of a list).
GradientRect {
    property bool shown: false
    property real cornerRadius: 6
    anchors.fill: parent
    anchors.margins: -2
    radius: cornerRadius + 2
    borderColors: [Appearance.accentColor]
    borderWidth: 2
    visible: shown
}
