import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The symbol picker of activities and services: fifty symbols with their
// labels. A choice gives its name through `iconChosen` and closes the sheet;
// "Effacer" gives an empty name and leaves it open.
IconPickerSheet {
    id: root
    property string selectedIconName: ""
    property string hoveredSymbol: ""
    signal iconChosen(string name)

    objectName: "symbolIconPicker"
    sheetWidth: 440
    sheetHeight: 560
    titleSize: 20
    headerBottomInset: 16
    closeLeadingInset: 8
    blockSpacing: 24
    contentTopInset: 4
    endSpace: 0
    customArea.titleSize: 11
    customArea.rowSpacing: 16
    customArea.diameter: 68
    customArea.dropOpacity: 0.12
    customArea.dashPattern: [5, 3]
    customArea.dropSymbol: "arrow.down.circle"
    customArea.dropSymbolSize: 18
    onAboutToShow: hoveredSymbol = ""

    headerAccessory: Component {
        AbstractButton {
            id: clear
            objectName: "symbolClearButton"
            visible: root.selectedIconName.length > 0
            focusPolicy: Qt.StrongFocus
            text: "Effacer"
            implicitWidth: clearRow.implicitWidth + 4
            implicitHeight: clearRow.implicitHeight + 4
            onClicked: root.iconChosen("")
            background: DropdownFocusFrame { shown: clear.visualFocus; anchors.margins: -2; cornerRadius: 4 }
            contentItem: Item {
                Row {
                    id: clearRow
                    anchors.centerIn: parent
                    spacing: 4
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "trash"; size: 11; color: Appearance.systemRed }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: clear.text; textFormat: Text.PlainText; font.pixelSize: 11; color: Appearance.systemRed }
                }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }

    Grid {
        id: grid
        readonly property real available: root.sheetWidth - 48
        readonly property int fit: Math.max(1, Math.floor((available + 10) / (58 + 10)))
        readonly property real cell: Math.min(68, (available - (fit - 1) * 10) / fit)
        Layout.leftMargin: 24
        Layout.bottomMargin: 24
        columns: fit
        columnSpacing: 10
        rowSpacing: 10
        Repeater {
            model: Pickers.symbolEntries()
            delegate: PickerSymbolCell {
                id: cell
                required property var modelData
                width: grid.cell
                symbolName: modelData.name
                text: modelData.label
                caption: modelData.label
                selectedName: root.selectedIconName
                colors: root.colors
                diameter: 52
                symbolSize: 20
                idleOpacity: 0.75
                hoverMatch: root.hoveredSymbol === modelData.name
                onHoveredChanged: root.hoveredSymbol = hovered ? modelData.name : ""
                onActiveFocusChanged: if (activeFocus) root.reveal(cell)
                onClicked: {
                    root.iconChosen(modelData.name)
                    root.close()
                }
            }
        }
    }
}
