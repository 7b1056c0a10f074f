import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The stock level chips of the page header: out of stock, almost out, in
// stock, each with its count; a click chooses a level or, on the chosen one,
// clears it. The level is the main view's, kept in the user settings.
RowLayout {
    id: root
    required property ContentView contentView
    readonly property ListsState lists: contentView.lists

    objectName: "stockLevelChips"
    spacing: 8

    LayoutRepeater {
        model: Pickers.stockLevelChips(root.lists.stockLevelFilterRaw, root.lists.stockOutOfStockCount,
                                       root.lists.stockAlmostOutCount, root.lists.stockInStockCount)
        delegate: AbstractButton {
            id: chip
            required property var modelData
            objectName: "stockLevelChip"
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            text: modelData.title
            checkable: false
            Accessible.role: Accessible.CheckBox
            Accessible.checked: modelData.isSelected
            implicitWidth: row.implicitWidth + 28
            implicitHeight: row.implicitHeight + 16
            onClicked: root.lists.stockLevelFilterRaw =
                Pickers.toggledStockLevel(root.lists.stockLevelFilterRaw, modelData.raw)
            background: Rectangle {
                radius: 14
                color: chip.modelData.isSelected ? (Appearance.isLight ? Qt.rgba(0, 0, 0, 0.1) : Qt.rgba(1, 1, 1, 0.12))
                                                 : Appearance.subtleFill
                DropdownFocusFrame { shown: chip.visualFocus; cornerRadius: 14 }
            }
            contentItem: Item {
                Row {
                    id: row
                    anchors.centerIn: parent
                    spacing: 6
                    opacity: chip.modelData.isSelected ? 1 : 0.75
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: chip.modelData.symbol
                        size: 12
                        color: Appearance.primaryTextColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.title
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: Appearance.primaryTextColor
                    }
                    Text {
                        objectName: "stockLevelChipCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.count
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Appearance.secondaryTextColor
                    }
                }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
