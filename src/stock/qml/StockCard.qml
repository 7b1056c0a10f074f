import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One stock item of the list, tinted with the colour of its level: visual,
// title with the search highlighted, level capsule, categories, first tags,
// remaining quantity and whether it has an order link. A click opens its popup.
AbstractButton {
    id: root
    required property string recordID
    required property string title
    required property var quantity
    required property var categoryNames
    required property var iconName
    required property var photoURL
    required property int index
    property StockState stock: null
    property string searchText: ""
    property bool isDataLoaded: true
    property bool isCurrent: false
    // The record just opened from elsewhere draws its ring.
    property string highlightedID: ""
    readonly property stockCardExtras extras: { stock ? stock.revision : 0; return stock ? stock.cardExtras(recordID) : noExtras }
    property stockCardExtras noExtras
    // Label, colour and tint of the item's level, decided by the section.
    readonly property stockLevelBadge level: { stock ? stock.revision : 0; return stock ? stock.cardLevel(recordID) : emptyLevel }
    property stockLevelBadge emptyLevel
    readonly property string levelLabel: level.label
    readonly property color levelColor: level.color
    signal activated()

    objectName: "stockCard"
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    text: title
    Accessible.name: title + ", " + levelLabel
    implicitHeight: Math.max(132, content.implicitHeight + 32)
    onClicked: activated()

    background: Rectangle {
        radius: 22
        color: root.level.cardBackground
        border.width: root.isCurrent ? 2 : 0
        border.color: Appearance.accentColor
        Shimmer { anchors.fill: parent; cornerRadius: 22; isActive: !root.isDataLoaded }
        SpotlightHighlightBorder { recordID: root.recordID; highlightedID: root.highlightedID; cornerRadius: 22 }
    }

    contentItem: Item {
        RowLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 16
            spacing: 14

            ItemImageOrIcon {
                side: 86
                imageUrl: root.photoURL || ""
                iconName: root.iconName || ""
                fallbackSymbol: "shippingbox"
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    HighlightedText {
                        objectName: "stockCardTitle"
                        Layout.fillWidth: true
                        title: root.title
                        query: root.searchText
                    }
                    Rectangle {
                        objectName: "stockLevelCapsule"
                        implicitWidth: levelText.implicitWidth + 20
                        implicitHeight: levelText.implicitHeight + 8
                        radius: height / 2
                        color: Qt.rgba(root.levelColor.r, root.levelColor.g, root.levelColor.b, 0.12)
                        Text {
                            id: levelText
                            anchors.centerIn: parent
                            text: root.levelLabel
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: root.levelColor
                        }
                    }
                }
                Text {
                    objectName: "stockCardCategories"
                    Layout.fillWidth: true
                    visible: (root.categoryNames || []).length > 0
                    text: (root.categoryNames || []).join(" • ")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: Appearance.secondaryTextColor
                }
                TagChipsRow {
                    Layout.fillWidth: true
                    visible: root.extras.tags.length > 0
                    tags: root.extras.tags
                    availableWidth: width
                }
                RowLayout {
                    Layout.fillWidth: true
                    Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: root.levelColor }
                    Text {
                        objectName: "stockCardQuantity"
                        Layout.fillWidth: true
                        text: "Quantité restante : " + (root.quantity === undefined || root.quantity === null ? 0 : root.quantity)
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: Appearance.primaryTextColor
                        opacity: 0.82
                    }
                    Rectangle {
                        objectName: "stockCardOrderLabel"
                        visible: root.extras.hasOrderLink
                        implicitWidth: orderText.implicitWidth + 24
                        implicitHeight: orderText.implicitHeight + 12
                        radius: height / 2
                        color: Appearance.subtleFill
                        Text {
                            id: orderText
                            anchors.centerIn: parent
                            text: "Commande"
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: Appearance.primaryTextColor
                        }
                    }
                }
            }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
