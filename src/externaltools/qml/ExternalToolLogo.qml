import QtQuick
import VelbraZevi

// The round logo of a tool: its brand, else its own picture when the image
// cache has read it, else a wrench on a pale blue disc.
Item {
    id: root
    property string brandIconName: ""
    property url logoURL
    property real side: 54
    readonly property bool hasPhoto: root.brandIconName.length === 0 && logoImage.loaded

    objectName: "externalToolLogo"
    implicitWidth: side
    implicitHeight: side

    BrandLogoTile {
        objectName: "externalToolBrandLogo"
        visible: root.brandIconName.length > 0
        anchors.fill: parent
        size: root.side
        asset: root.brandIconName
    }
    RoundImage {
        id: logoImage
        objectName: "externalToolLogoImage"
        visible: root.hasPhoto
        anchors.fill: parent
        url: root.brandIconName.length === 0 ? root.logoURL : ""
    }
    Rectangle {
        objectName: "externalToolLogoPlaceholder"
        visible: root.brandIconName.length === 0 && !root.hasPhoto
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(0.0, 0.48, 1.0, 0.14)
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "wrench.and.screwdriver.fill"
            size: root.side * 0.42
            color: Qt.rgba(0.0, 0.48, 1.0, 1)
        }
    }
}
