import QtQuick
import VelbraZevi

// The round picture of a project or stock item: its photo through the image
// cache, else its icon, else the fallback symbol on a faint circle.
Item {
    id: root
    property url imageUrl
    property string iconName: ""
    property string fallbackSymbol: "shippingbox"
    property real side: 42
    readonly property bool hasPhoto: photo.loaded

    objectName: "itemImageOrIcon"
    implicitWidth: side
    implicitHeight: side

    RoundImage {
        id: photo
        objectName: "recordPhoto"
        visible: root.hasPhoto
        anchors.fill: parent
        url: root.imageUrl
    }
    ItemIcon {
        visible: !root.hasPhoto
        anchors.fill: parent
        side: root.side
        iconName: root.iconName
        fallbackSymbol: root.fallbackSymbol
    }
}
