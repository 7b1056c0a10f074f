import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The clients of the session by name, with a search field; a click chooses.
Popup {
    id: root
    objectName: "clientChoicePopup"
    required property DocumentEditor editor
    padding: 0
    width: 260
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    onAboutToShow: { search.text = ""; search.forceActiveFocus() }

    background: Rectangle {
        radius: 12
        color: Appearance.isLight ? "#ffffff" : "#2a2a2f"
        border.width: 1
        border.color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.1) : Qt.rgba(1, 1, 1, 0.12)
    }
    contentItem: ColumnLayout {
        spacing: 0
        TextField {
            id: search
            objectName: "clientSearchField"
            Layout.fillWidth: true
            Layout.margins: 8
            placeholderText: "Rechercher un client…"
            Keys.onReturnPressed: if (list.count > 0) list.itemAtIndex(0).clicked()
            Keys.onDownPressed: list.forceActiveFocus()
        }
        ListView {
            id: list
            objectName: "clientChoiceList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(260, contentHeight)
            clip: true
            keyNavigationEnabled: true
            model: root.editor.clientChoices(search.text)
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                id: row
                required property var modelData
                width: ListView.view.width
                text: modelData.name
                highlighted: ListView.isCurrentItem && list.activeFocus
                Keys.onReturnPressed: clicked()
                contentItem: RowLayout {
                    Text {
                        Layout.fillWidth: true
                        text: row.modelData.name
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: Appearance.primaryTextColor
                    }
                    SymbolIcon { visible: row.modelData.selected; symbol: "checkmark"; size: 11; color: Qt.rgba(0.22, 0.52, 1.0, 1) }
                }
                onClicked: { root.editor.setClient(modelData.id); root.close() }
            }
            Text {
                visible: list.count === 0
                anchors.centerIn: parent
                text: "Aucun client"
                font.pixelSize: 12
                color: Appearance.secondaryTextColor
            }
        }
        ItemDelegate {
            Layout.fillWidth: true
            visible: root.editor.clientID.length > 0
            text: "Aucun client"
            onClicked: { root.editor.setClient(""); root.close() }
        }
    }
}
