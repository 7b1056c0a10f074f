import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The services of the catalogue for one line: "Aucun" unties the line, a
// service fills it.
Popup {
    id: root
    objectName: "catalogPickerPopup"
    required property DocumentEditor editor
    property int position: -1
    padding: 0
    width: 300
    // Kept inside the window: a line low in the form opens it near the bottom.
    margins: 8
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    onAboutToShow: { search.text = ""; search.forceActiveFocus() }
    readonly property var services: { root.editor.revision; return root.editor.catalogServices(root.position, search.text) }

    background: Rectangle {
        radius: 12
        color: Appearance.isLight ? "#ffffff" : "#2a2a2f"
        border.width: 1
        border.color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.1) : Qt.rgba(1, 1, 1, 0.12)
    }
    contentItem: ColumnLayout {
        spacing: 0
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: searchRow.implicitHeight + 16
            color: Appearance.subtleFill
            radius: 12
            RowLayout {
                id: searchRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 6
                SymbolIcon { symbol: "magnifyingglass"; size: 12; color: Appearance.secondaryTextColor }
                TextField {
                    id: search
                    objectName: "catalogSearchField"
                    Layout.fillWidth: true
                    placeholderText: "Rechercher dans le catalogue…"
                    font.pixelSize: 13
                    background: null
                }
            }
        }
        ListView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(250, contentHeight)
            clip: true
            model: [{ id: "", title: "Aucun", description: "", priceText: "", selected: !root.services.some(s => s.selected), none: true }].concat(root.services)
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                id: row
                required property var modelData
                width: ListView.view.width
                text: modelData.title
                Keys.onReturnPressed: clicked()
                contentItem: RowLayout {
                    spacing: 6
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            font.weight: row.modelData.selected ? Font.DemiBold : Font.Normal
                            color: row.modelData.none ? Appearance.secondaryTextColor : Appearance.primaryTextColor
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: row.modelData.description.length > 0
                            text: row.modelData.description
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 10
                            color: Appearance.secondaryTextColor
                        }
                    }
                    Text { text: row.modelData.priceText; font.pixelSize: 11; color: Appearance.secondaryTextColor }
                    SymbolIcon { visible: row.modelData.selected; symbol: "checkmark"; size: 11; color: Qt.rgba(0.22, 0.52, 1.0, 1) }
                }
                // Closed first: filling the line rebuilds this list, and this
                // row with it, before the handler would end.
                onClicked: {
                    const editor = root.editor
                    const position = root.position
                    const none = modelData.none
                    const serviceID = modelData.id
                    root.close()
                    if (none)
                        editor.unlinkLineService(position)
                    else
                        editor.fillLineFromService(position, serviceID)
                }
            }
        }
    }
}
