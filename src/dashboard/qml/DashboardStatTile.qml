import QtQuick
import QtQuick.Layouts
import VelbraZevi

// One count tile of a module card: its symbol on a tinted circle, the count
// and its title.
Rectangle {
    id: root
    property dashboardTile tile
    property color tint: "grey"

    objectName: "dashboardTile"
    radius: 20
    color: Appearance.subtleFill
    // As tall whatever its width: the count and title fit their width by
    // shrinking or wrapping, and a height that followed made the card's rows
    // arrange again within their own arranging as the card was sized
    // (« Polish loop detected »). Room for the count at full size and two
    // lines of title.
    implicitHeight: 16 + 46 + 12 + Math.ceil(countMetrics.height) + 12 + 2 * Math.ceil(titleMetrics.height) + 16
    FontMetrics { id: countMetrics; font.pixelSize: 30; font.weight: Font.Bold }
    FontMetrics { id: titleMetrics; font.pixelSize: 12; font.weight: Font.Medium }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12
        Rectangle {
            implicitWidth: 46
            implicitHeight: 46
            radius: 23
            color: Qt.alpha(root.tint, 0.16)
            SymbolIcon { anchors.centerIn: parent; symbol: root.tile.symbol; size: 17; color: root.tint }
        }
        Text {
            objectName: "dashboardTileCount"
            Layout.fillWidth: true
            text: root.tile.count
            textFormat: Text.PlainText
            font.pixelSize: 30
            font.weight: Font.Bold
            color: Appearance.primaryTextColor
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 21
            maximumLineCount: 1
        }
        Text {
            objectName: "dashboardTileTitle"
            Layout.fillWidth: true
            text: root.tile.title
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Appearance.secondaryTextColor
            // Whole words only: a word too long for a narrow tile shrinks instead of breaking.
            wrapMode: Text.WordWrap
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            maximumLineCount: 2
        }
    }
}
