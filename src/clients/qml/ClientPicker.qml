import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The one client chooser: a search field, "Tous les clients", the clients
// grouped by initial and, in forms, "Nouveau client", which opens the client
// form over the calling sheet and comes back with the new client. Place it in
// a popover (it is 230 wide); it asks to be closed after a choice.
//
//   ClientPicker {
//       sheets: root.sheets; sheetKey: root.sheetKey   // the calling sheet
//       selectedClientID: form.clientID                    // the caller keeps the choice
//       onPicked: (clientID) => form.clientID = clientID   // "" for "Tous les clients"
//       onCloseRequested: popover.close()
//   }
// Filters pass allowsCreation: false and may restrict the offer with offeredClientIDs;
// forms name the empty choice "Aucun client" through noneTitle. Return in the
// search chooses the first client found.
// Keep the picker alive while a quick add runs (a Popup keeps its content).
FocusScope {
    id: root
    objectName: "clientPicker"
    property SheetsState sheets: null
    property string sheetKey: ""
    property string selectedClientID: ""
    property bool allowsCreation: true
    property string noneTitle: "Tous les clients"
    // Identifier texts of the clients offered; null offers every client.
    property var offeredClientIDs: null
    readonly property alias model: picker
    signal picked(string clientID)
    signal closeRequested()
    // "Nouveau client" was chosen: the client form takes the focus.
    signal creationStarted()

    // Empties the search: every opening starts from the whole list.
    function reset() { picker.searchText = "" }
    function chooseFirst(event) {
        if (picker.firstClientID.length > 0)
            root.choose(picker.firstClientID)
        else
            event.accepted = false
    }
    function choose(clientID) {
        root.picked(clientID)
        root.closeRequested()
    }

    implicitWidth: 230
    implicitHeight: column.implicitHeight

    ClientPickerModel {
        id: picker
        sheets: root.sheets
        sheetKey: root.sheetKey
        restrictsOffer: root.offeredClientIDs !== null && root.offeredClientIDs !== undefined
        offeredClientIDs: restrictsOffer ? root.offeredClientIDs : []
        onCreated: (clientID) => root.choose(clientID)
    }

    Rectangle {
        anchors.fill: parent
        color: Appearance.panelSurfaceColor
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: searchRow.implicitHeight + 16
            color: Appearance.subtleFill
            RowLayout {
                id: searchRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 6
                SymbolIcon { symbol: "magnifyingglass"; size: 12; color: Appearance.secondaryTextColor }
                TextField {
                    id: search
                    objectName: "clientPickerSearch"
                    Layout.fillWidth: true
                    focus: true
                    placeholderText: "Rechercher un client…"
                    placeholderTextColor: Appearance.secondaryTextColor
                    text: picker.searchText
                    onTextEdited: picker.searchText = text
                    font.pixelSize: 13
                    color: Appearance.primaryTextColor
                    background: null
                    leftPadding: 0
                    rightPadding: 0
                    Keys.onDownPressed: if (list.before) list.before.forceActiveFocus(Qt.TabFocusReason)
                    Keys.onReturnPressed: (event) => root.chooseFirst(event)
                    Keys.onEnterPressed: (event) => root.chooseFirst(event)
                }
                AbstractButton {
                    objectName: "clientPickerClearSearch"
                    visible: picker.searchText.length > 0
                    focusPolicy: Qt.StrongFocus
                    implicitWidth: 16
                    implicitHeight: 16
                    Accessible.name: "Effacer la recherche"
                    onClicked: picker.searchText = ""
                    contentItem: SymbolIcon { symbol: "xmark.circle.fill"; size: 13; color: Appearance.secondaryTextColor }
                    background: DropdownFocusFrame { shown: parent.visualFocus; cornerRadius: 8 }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Appearance.adaptiveColor(0.1, 0.12) }

        // "Tous les clients", then the clients under their initials, made as
        // they come into sight.
        KeyedListView {
            id: list
            objectName: "clientPickerList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(280, contentHeight)
            clip: true
            // A plain copy of the rows, read by the keys.
            readonly property var rowList: picker.rows
            model: rowList
            focusable: (index) => list.rowList[index].type === "client"
            after: newClientRow
            ScrollBar.vertical: ScrollBar { policy: list.contentHeight > 280 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }

            header: ColumnLayout {
                width: ListView.view.width
                spacing: 0
                Item { implicitHeight: 4 }
                ClientPickerRow {
                    id: allRow
                    objectName: "clientPickerAllRow"
                    Layout.fillWidth: true
                    title: root.noneTitle
                    isChosen: root.selectedClientID === ""
                    verticalPadding: 7
                    onClicked: root.choose("")
                    step: (forward, event) => forward ? list.focusFirst(Qt.TabFocusReason) || list.step(list.count, true, event)
                                                      : (search.forceActiveFocus(Qt.BacktabFocusReason), true)
                    leading: AllClientsBadge { side: 20; faded: false }
                    Component.onCompleted: list.before = allRow
                }
                Rectangle {
                    visible: picker.hasMatches
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    implicitHeight: 1
                    color: Appearance.adaptiveColor(0.1, 0.12)
                }
            }
            delegate: Loader {
                id: rowLoader
                required property var modelData
                required property int index
                width: ListView.view.width
                function forceActiveFocus(reason) { if (item) item.forceActiveFocus(reason) }
                sourceComponent: modelData.type === "header" ? headerRow : clientRow
                Component {
                    id: headerRow
                    RowLayout {
                        objectName: "clientPickerHeader"
                        property string letter: rowLoader.modelData.letter
                        spacing: 8
                        Text {
                            Layout.leftMargin: 12
                            Layout.topMargin: 6
                            Layout.bottomMargin: 2
                            text: rowLoader.modelData.letter
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.weight: Font.Bold
                            color: Appearance.secondaryTextColor
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.rightMargin: 12
                            Layout.topMargin: 4
                            implicitHeight: 1
                            color: Appearance.secondaryTextColor
                            opacity: 0.2
                        }
                    }
                }
                Component {
                    id: clientRow
                    ClientPickerRow {
                        objectName: "clientPickerClientRow"
                        property string clientID: rowLoader.modelData.id
                        title: rowLoader.modelData.name
                        isChosen: root.selectedClientID.toUpperCase() === rowLoader.modelData.id
                        verticalPadding: 6
                        step: (forward, event) => list.step(rowLoader.index, forward, event)
                        onClicked: root.choose(rowLoader.modelData.id)
                        leading: ClientAvatar { side: 20; photoUrl: rowLoader.modelData.photoURL }
                    }
                }
            }
            footer: ColumnLayout {
                width: ListView.view.width
                spacing: 0
                Text {
                    objectName: "clientPickerEmpty"
                    visible: !picker.hasMatches
                    Layout.fillWidth: true
                    topPadding: 12
                    bottomPadding: 12
                    horizontalAlignment: Text.AlignHCenter
                    text: "Aucun client trouvé"
                    font.pixelSize: 12
                    color: Appearance.secondaryTextColor
                }
                Item { implicitHeight: 4 }
            }
        }

        Rectangle {
            visible: root.allowsCreation
            Layout.fillWidth: true
            implicitHeight: 1
            color: Appearance.adaptiveColor(0.1, 0.12)
        }
        ClientPickerRow {
            id: newClientRow
            objectName: "clientPickerNewClient"
            visible: root.allowsCreation
            Layout.fillWidth: true
            title: "Nouveau client"
            tint: Appearance.accentColor
            titleWeight: Font.Medium
            verticalPadding: 9
            leading: SymbolIcon { symbol: "person.badge.plus"; size: 12; color: Appearance.accentColor }
            onClicked: {
                root.creationStarted()
                root.closeRequested()
                picker.searchText = ""
                picker.createClient()
            }
        }
    }
}
