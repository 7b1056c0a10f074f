import QtQuick
import VelbraZevi

// The round picture of a subscription: its brand, else its logo file (when
// the image cache has read it), else `fallback` drawn by the caller.
Item {
    id: root
    property string brandIconName: ""
    property url logoURL
    property real side: 38
    readonly property bool hasPhoto: root.brandIconName.length === 0 && logoImage.loaded
    readonly property bool showsPicture: root.brandIconName.length > 0 || hasPhoto

    implicitWidth: side
    implicitHeight: side
    BrandLogoTile {
        objectName: "subscriptionBrandLogo"
        visible: root.brandIconName.length > 0
        anchors.fill: parent
        size: root.side
        asset: root.brandIconName
    }
    RoundImage {
        id: logoImage
        objectName: "subscriptionLogoImage"
        visible: root.hasPhoto
        anchors.fill: parent
        url: root.brandIconName.length === 0 ? root.logoURL : ""
    }
}
