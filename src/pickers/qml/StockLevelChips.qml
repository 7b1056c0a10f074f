import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The stock level chips of the page header: "Tous" and the three levels in
// their colours, each with its count in parentheses. A click chooses the
// chip's level; only "Tous" clears it. The level is the main view's, kept in
// the user settings.
RowLayout {
    id: root
    required property ContentView contentView
    readonly property ListsState lists: contentView.lists

    objectName: "stockLevelChips"
    spacing: 6

    LayoutRepeater {
        model: Pickers.stockLevelChips(root.lists.stockLevelFilterRaw, root.lists.stockCount,
                                       root.lists.stockInStockCount, root.lists.stockAlmostOutCount,
                                       root.lists.stockOutOfStockCount)
        delegate: AbstractButton {
            id: chip
            required property stockLevelChip modelData
            readonly property color tint: modelData.tone === "" ? Qt.rgba(0.22, 0.52, 1, 1)
                                                                : Appearance.tagColor(modelData.tone)
            readonly property color textColor: modelData.isSelected ? "white" : tint
            objectName: "stockLevelChip"
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            text: modelData.title
            checkable: false
            Accessible.role: Accessible.CheckBox
            Accessible.checked: modelData.isSelected
            Accessible.name: modelData.title + " (" + modelData.count + ")"
            implicitWidth: row.implicitWidth + 20
            implicitHeight: row.implicitHeight + 14
            onClicked: root.lists.stockLevelFilterRaw = modelData.raw
            background: Rectangle {
                radius: height / 2
                color: chip.modelData.isSelected ? chip.tint : Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.12)
                border.width: 1
                border.color: Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, chip.modelData.isSelected ? 0 : 0.25)
                DropdownFocusFrame { shown: chip.visualFocus; cornerRadius: parent.radius }
            }
            contentItem: Item {
                Row {
                    id: row
                    anchors.centerIn: parent
                    spacing: 5
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: chip.textColor
                    }
                    Text {
                        objectName: "stockLevelChipCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "(" + chip.modelData.count + ")"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        opacity: 0.85
                        color: chip.textColor
                    }
                }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
