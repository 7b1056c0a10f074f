import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The client filter of the documents list: a search field, "Tous les clients"
// and the clients whose name holds the search text.
Popup {
    id: root
    required property DocumentsState docs
    required property ListsState lists
    property string searchText: ""
    readonly property var matches: docs.matchingClientChoices(lists.documentClientFilterChoices, searchText)

    objectName: "documentClientFilterPopup"
    width: 230
    padding: 8
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: { searchText = ""; search.text = ""; search.forceActiveFocus() }

    background: Rectangle {
        radius: 14
        color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
        border.width: 1
        border.color: Appearance.subtleFill
    }

    contentItem: ColumnLayout {
        spacing: 4
        TextField {
            id: search
            objectName: "clientFilterSearch"
            Layout.fillWidth: true
            placeholderText: "Rechercher un client…"
            placeholderTextColor: Appearance.secondaryTextColor
            color: Appearance.primaryTextColor
            font.pixelSize: 13
            background: Rectangle {
                radius: 8
                color: Appearance.subtleFill
                border.width: search.activeFocus ? 2 : 0
                border.color: Appearance.accentColor
            }
            onTextChanged: root.searchText = text
        }
        DocChoiceRow {
            Layout.fillWidth: true
            text: "Tous les clients"
            chosen: root.lists.selectedDocumentClientFilter.length === 0
            onClicked: { root.lists.selectedDocumentClientFilter = ""; root.close() }
        }
        Text {
            visible: root.matches.length === 0
            Layout.fillWidth: true
            Layout.margins: 8
            text: "Aucun client trouvé"
            font.pixelSize: 12
            color: Appearance.secondaryTextColor
        }
        ListView {
            // No rows made ahead of sight (see PageListView).
            cacheBuffer: 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 260)
            clip: true
            model: root.matches
            delegate: DocChoiceRow {
                required property var modelData
                width: ListView.view.width
                text: modelData.name
                chosen: root.lists.selectedDocumentClientFilter === modelData.id
                onClicked: { root.lists.selectedDocumentClientFilter = modelData.id; root.close() }
            }
        }
    }
}
