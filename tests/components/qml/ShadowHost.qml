import QtQuick
import VelbraZevi

// A card's shadow on a white page, as the window draws it.
Rectangle {
    property real cardWidth: 300
    property real cardHeight: 180
    property real corner: 20
    property real blur: 12
    color: "white"

    CardShadow {
        objectName: "cardShadow"
        x: 40
        y: 30
        width: parent.cardWidth
        height: parent.cardHeight
        cornerRadius: parent.corner
        blur: parent.blur
        offsetY: 3
        color: Qt.rgba(0.1, 0.1, 0.6, 0.5)
    }
}
