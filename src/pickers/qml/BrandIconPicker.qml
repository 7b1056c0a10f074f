import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The brand logo picker of the tool and subscription forms. A click on a logo
// rings it and gives its asset name through `selectAsset`; the sheet stays
// open until the caller or the close button closes it.
IconPickerSheet {
    id: root
    property string hoveredIcon: ""
    property string selectedIcon: ""
    signal selectAsset(string name)

    objectName: "brandIconPicker"
    sheetWidth: 460
    sheetHeight: 580
    titleSize: 20
    headerBottomInset: 18
    blockSpacing: 28
    contentTopInset: 4
    endSpace: 8
    customArea.titleSize: 11
    customArea.rowSpacing: 16
    customArea.diameter: 68
    customArea.dropOpacity: 0.12
    customArea.dashPattern: [5, 3]
    customArea.dropSymbol: "arrow.down.circle"
    customArea.dropSymbolSize: 18
    onAboutToShow: { hoveredIcon = ""; selectedIcon = "" }

    LayoutRepeater {
        model: Pickers.brandCategories()
        delegate: ColumnLayout {
            id: group
            required property var modelData
            Layout.fillWidth: true
            spacing: 12
            Text {
                Layout.leftMargin: 24
                text: group.modelData.name
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: root.colors.secondary
            }
            Grid {
                id: grid
                readonly property real available: root.sheetWidth - 48
                readonly property int fit: Math.max(1, Math.floor((available + 10) / (58 + 10)))
                readonly property real cell: Math.min(68, (available - (fit - 1) * 10) / fit)
                Layout.leftMargin: 24
                columns: fit
                columnSpacing: 10
                rowSpacing: 10
                Repeater {
                    model: group.modelData.icons
                    delegate: AbstractButton {
                        id: cell
                        required property var modelData
                        objectName: "brandLogoCell"
                        focusPolicy: Qt.StrongFocus
                        hoverEnabled: true
                        text: modelData.tooltip
                        implicitWidth: grid.cell
                        implicitHeight: 56
                        scale: root.hoveredIcon === modelData.asset ? 1.08 : 1
                        Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                        onHoveredChanged: root.hoveredIcon = hovered ? modelData.asset : ""
                        onActiveFocusChanged: if (activeFocus) root.reveal(cell)
                        onClicked: {
                            root.selectedIcon = modelData.asset
                            root.selectAsset(modelData.asset)
                        }
                        background: null
                        contentItem: Item {
                            Rectangle {
                                anchors.centerIn: parent
                                width: 56
                                height: 56
                                radius: 28
                                color: "transparent"
                                border.width: 2
                                border.color: root.selectedIcon === cell.modelData.asset ? Appearance.accentColor : "transparent"
                                BrandLogoTile {
                                    anchors.centerIn: parent
                                    asset: cell.modelData.asset
                                    size: 50
                                }
                                DropdownFocusFrame { shown: cell.visualFocus; cornerRadius: 28 }
                            }
                        }
                        ToolTip.visible: hovered
                        ToolTip.delay: 400
                        ToolTip.text: modelData.tooltip
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
            }
        }
    }
}
