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
    readonly property catalogPicker picker: {
        root.editor.revision
        return root.editor.catalogPicker(root.position, search.text)
    }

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
                AbstractButton {
                    objectName: "catalogSearchClear"
                    visible: search.text.length > 0
                    focusPolicy: Qt.NoFocus
                    implicitWidth: 18
                    implicitHeight: 18
                    Accessible.name: "Effacer la recherche"
                    contentItem: SymbolIcon { symbol: "xmark.circle.fill"; size: 12; color: Appearance.secondaryTextColor }
                    background: null
                    onClicked: { search.clear(); search.forceActiveFocus() }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Appearance.adaptiveColor(0.1, 0.14)
        }
        ListView {
            id: list
            // No rows made ahead of sight (see PageListView).
            cacheBuffer: 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(250, contentHeight)
            clip: true
            model: root.picker.services
            header: ColumnLayout {
                width: list.width
                spacing: 0
                ItemDelegate {
                    id: noneRow
                    objectName: "catalogNoneRow"
                    Layout.fillWidth: true
                    text: "Aucun"
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 7
                    bottomPadding: 7
                    // Tab goes from the search down the rows.
                    focusPolicy: Qt.TabFocus
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    FocusRing { shown: noneRow.visualFocus; anchors.margins: 1; cornerRadius: 4 }
                    contentItem: RowLayout {
                        spacing: 6
                        Text {
                            Layout.fillWidth: true
                            text: "Aucun"
                            font.pixelSize: 13
                            color: Appearance.secondaryTextColor
                        }
                        SymbolIcon {
                            objectName: "catalogNoneCheckmark"
                            visible: root.picker.noneSelected
                            symbol: "checkmark"
                            size: 11
                            color: Qt.rgba(0.22, 0.52, 1.0, 1)
                        }
                    }
                    onClicked: {
                        const editor = root.editor
                        const position = root.position
                        root.close()
                        editor.unlinkLineService(position)
                    }
                }
                Rectangle {
                    objectName: "catalogNoneDivider"
                    visible: root.picker.services.length > 0
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    implicitHeight: 1
                    color: Appearance.adaptiveColor(0.1, 0.14)
                }
            }
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                id: row
                required property catalogServiceRow modelData
                required property int index
                objectName: "catalogServiceRow"
                width: ListView.view.width
                leftPadding: 12
                rightPadding: 12
                topPadding: 7
                bottomPadding: 7
                text: modelData.title
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onActiveFocusChanged: if (activeFocus) ListView.view.positionViewAtIndex(index, ListView.Contain)
                FocusRing { shown: row.visualFocus; anchors.margins: 1; cornerRadius: 4 }
                contentItem: RowLayout {
                    spacing: 6
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            font.weight: row.modelData.selected ? Font.DemiBold : Font.Normal
                            color: Appearance.primaryTextColor
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: row.modelData.description.length > 0
                            text: row.modelData.description
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 10
                            color: Appearance.secondaryTextColor
                        }
                    }
                    Text { text: row.modelData.priceText; textFormat: Text.PlainText; font.pixelSize: 11; color: Appearance.secondaryTextColor }
                    SymbolIcon {
                        objectName: "catalogServiceCheckmark"
                        visible: row.modelData.selected
                        symbol: "checkmark"
                        size: 11
                        color: Qt.rgba(0.22, 0.52, 1.0, 1)
                    }
                }
                // Closed first: filling the line rebuilds this list, and this
                // row with it, before the handler would end.
                onClicked: {
                    const editor = root.editor
                    const position = root.position
                    const serviceID = modelData.id
                    root.close()
                    editor.fillLineFromService(position, serviceID)
                }
            }
        }
    }
}
