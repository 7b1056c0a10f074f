import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The symbol picker of stock and wishlist items: twelve trades. A symbol
// choice gives its name through `iconChosen` and closes the sheet.
IconPickerSheet {
    id: root
    property string selectedIconName: ""
    property string hoveredSymbol: ""
    signal iconChosen(string name)

    objectName: "stockIconPicker"
    sheetWidth: 540
    sheetHeight: 640
    titleSize: 18
    headerBottomInset: 12
    closeStyle: "disc"
    blockSpacing: 28
    contentTopInset: 0
    separatorStyle: "divider"
    endSpace: 18
    customArea.titleSize: 12
    customArea.rowSpacing: 14
    customArea.diameter: 80
    customArea.dropOpacity: 0.15
    customArea.dashPattern: [4, 3]
    customArea.dropSymbol: "arrow.down.doc.fill"
    customArea.dropSymbolSize: 20
    customArea.textColumn: "browse"
    customArea.panelTitle: "Choisir une image"
    onAboutToShow: hoveredSymbol = ""

    LayoutRepeater {
        model: Pickers.stockCategories()
        delegate: ColumnLayout {
            id: group
            required property var modelData
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 10
            Text {
                text: group.modelData.name
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: root.colors.secondary
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 6
                columnSpacing: 10
                rowSpacing: 10
                LayoutRepeater {
                    model: group.modelData.icons
                    delegate: PickerSymbolCell {
                        id: cell
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 60
                        Layout.minimumWidth: 10
                        symbolName: modelData.name
                        text: modelData.label
                        selectedName: root.selectedIconName
                        colors: root.colors
                        diameter: 50
                        symbolSize: 19
                        idleOpacity: 0.85
                        hoverMatch: root.hoveredSymbol === modelData.name
                        onHoveredChanged: root.hoveredSymbol = hovered ? modelData.name : ""
                        onActiveFocusChanged: if (activeFocus) root.reveal(cell)
                        onClicked: {
                            root.iconChosen(modelData.name)
                            root.close()
                        }
                        ToolTip.visible: hovered
                        ToolTip.delay: 400
                        ToolTip.text: modelData.label
                    }
                }
            }
        }
    }
}
