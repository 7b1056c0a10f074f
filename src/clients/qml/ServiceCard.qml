import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A service of the catalogue: icon, title (the search in bold), description,
// price as typed, and tags. The card is the button that selects it.
AbstractButton {
    id: root
    property string serviceID: ""
    property string title: ""
    property string description: ""
    property string priceTTC: ""
    property string iconName: ""
    property var tags: []
    property string searchText: ""
    property bool isSelected: false
    property bool isLoading: false

    objectName: "serviceCard"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: title
    Keys.onReturnPressed: clicked()
    padding: 16

    background: Rectangle {
        radius: 20
        color: Appearance.isLight ? Qt.rgba(0, 0, 0, root.isSelected ? 0.1 : 0.04)
                                  : Qt.rgba(1, 1, 1, root.isSelected ? 0.12 : 0.05)
        border.width: root.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
        Shimmer { anchors.fill: parent; isActive: root.isLoading; cornerRadius: 20 }
    }
    contentItem: RowLayout {
        spacing: 12
        ItemIcon { Layout.alignment: Qt.AlignTop; side: 42; iconName: root.iconName }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 10
            HighlightedText {
                objectName: "serviceCardTitle"
                Layout.fillWidth: true
                title: root.title
                query: root.searchText
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
            Text {
                objectName: "serviceCardDescription"
                Layout.fillWidth: true
                text: root.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 13
                color: Appearance.secondaryTextColor
            }
            // The pill takes the width of its price by a binding, at most the
            // column's: a layout inside another one is not arranged again when
            // only an item's implicit width changes, and a price changed in
            // place kept the pill of the one before, cut (« 12… »).
            Item {
                visible: root.priceTTC.length > 0
                Layout.fillWidth: true
                implicitHeight: pill.implicitHeight
                Rectangle {
                    id: pill
                    objectName: "serviceCardPrice"
                    width: Math.min(priceText.implicitWidth + 20, parent.width)
                    height: parent.height
                    implicitHeight: priceText.implicitHeight + 8
                    radius: height / 2
                    color: Appearance.subtleFill
                    Text {
                        id: priceText
                        objectName: "serviceCardPriceText"
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, pill.width - 20)
                        text: root.priceTTC + " €"
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Appearance.primaryTextColor
                        opacity: 0.75
                    }
                }
            }
            TagChipsRow {
                visible: root.tags.length > 0
                tags: root.tags
                availableWidth: texts.width
            }
        }
    }
}
