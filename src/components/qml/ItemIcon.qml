import QtQuick
import VelbraZevi

// The round icon of a record: its asset image ("icon_…") at 60 % of the side,
// its symbol at 42 %, or "square.grid.2x2" when it has none, on a faint circle.
Rectangle {
    id: root
    property string iconName: ""
    property real side: 42
    // Drawn when there is no icon name.
    property string fallbackSymbol: "square.grid.2x2"

    readonly property bool isAsset: RecordImages.isAssetName(iconName)
    readonly property url assetSource: isAsset ? RecordImages.assetSource(iconName) : ""

    objectName: "itemIcon"
    implicitWidth: side
    implicitHeight: side
    radius: side / 2
    color: Appearance.subtleFill

    Image {
        objectName: "itemIconAsset"
        visible: root.isAsset && root.assetSource.toString().length > 0
        anchors.centerIn: parent
        width: root.side * 0.6
        height: root.side * 0.6
        source: visible ? root.assetSource : ""
        sourceSize.width: Math.ceil(width * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(height * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
    SymbolIcon {
        objectName: "itemIconSymbol"
        // An asset that cannot be found draws the neutral fallback glyph.
        visible: !root.isAsset || root.assetSource.toString().length === 0
        anchors.centerIn: parent
        symbol: root.iconName.length > 0 ? root.iconName : root.fallbackSymbol
        size: root.iconName.length > 0 ? root.side * 0.42 : root.side * 0.36
        color: Appearance.primaryTextColor
        opacity: root.iconName.length > 0 ? 0.72 : 0.5
    }
}
