import QtQuick
import VelbraZevi

// The ring of a card whose record was just opened from elsewhere (the global
// search, the calendar): a blue-to-violet outline laid over the card, which
// must use the same corner radius. It fades in and out over 0.12 s and takes
// no clicks.
GradientRect {
    id: root
    property string recordID: ""
    property string highlightedID: ""
    property real cornerRadius: 18
    readonly property bool isHighlighted: recordID.length > 0
                                          && recordID.toUpperCase() === highlightedID.toUpperCase()

    objectName: "spotlightHighlightBorder"
    anchors.fill: parent
    radius: cornerRadius
    borderWidth: 2.5
    borderColors: [Qt.rgba(0.22, 0.52, 1.0, 1), Qt.rgba(0.48, 0.30, 0.98, 1)]
    opacity: isHighlighted ? 1 : 0
    visible: opacity > 0
    enabled: false
    Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
}
