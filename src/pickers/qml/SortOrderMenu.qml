import QtQuick
import QtQuick.Controls
import VelbraZevi

// The sort menu of a list: a capsule showing the stored order, and its three
// orders. `order` is the stored text; `chosen` gives the new one to store.
//
//   SortOrderMenu { order: contentView.stockSortOrderRaw; onChosen: (raw) => contentView.stockSortOrderRaw = raw }
AbstractButton {
    id: root
    property string order: "recentFirst"
    readonly property var label: Pickers.sortOrderLabel(order)
    property Menu menu: null
    signal chosen(string raw)

    objectName: "sortOrderMenu"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: label.title
    Accessible.role: Accessible.ButtonMenu
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 12
    // Made at its first opening, at once: made with its page over several
    // frames, its items came last first, and the menu had already taken the
    // first ones into its list when the next were stacked before them
    // (« Cannot stack … which must be a sibling »).
    onClicked: {
        if (!root.menu)
            root.menu = menuComponent.createObject(root)
        root.menu.open()
    }

    background: Rectangle {
        radius: height / 2
        color: Appearance.subtleFill
        DropdownFocusFrame { shown: root.visualFocus; cornerRadius: parent.radius }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 5
            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: root.label.symbol; size: 10; color: Appearance.primaryTextColor }
            Text {
                objectName: "sortOrderTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.label.title
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Appearance.primaryTextColor
            }
            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "chevron.down"; size: 10; color: Appearance.primaryTextColor }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    Component {
        id: menuComponent
        Menu {
            id: menu
            objectName: "sortOrderMenuPopup"
            // Its right edge under the button's: the button stands at the right of
            // the filter bars, and a menu opening rightwards ran past the window.
            x: root.width - width
            y: root.height + 4
            background: Rectangle {
                implicitWidth: 180
                radius: 8
                color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
                border.width: 1
                border.color: Appearance.adaptiveColor(0.1, 0.12)
            }
            Repeater {
                model: Pickers.sortOrderChoices()
                delegate: MenuItem {
                    id: item
                    required property var modelData
                    objectName: "sortOrderItem"
                    text: modelData.title
                    onTriggered: root.chosen(modelData.raw)
                    background: Rectangle {
                        color: item.highlighted ? Appearance.adaptiveColor(0.06, 0.1) : "transparent"
                        radius: 4
                    }
                    contentItem: Row {
                        spacing: 8
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: item.modelData.symbol; size: 12; color: Appearance.primaryTextColor }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: item.modelData.title
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: Appearance.primaryTextColor
                        }
                    }
                }
            }
        }
    }
}
