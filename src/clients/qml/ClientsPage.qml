import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The clients list: the tag filter, the clients grouped by initial, and the
// detail pane of the selected client beside it.
Item {
    id: page
    objectName: "clientsPage"
    required property ContentView contentView
    readonly property ClientsState state: contentView.section("clients")
    readonly property var lists: contentView.lists

    // Selecting a record makes room for its panel: outside full screen the
    // sidebar closes.
    function select(selectRecord) {
        selectRecord()
        if (!page.contentView.isWindowFullScreen)
            page.contentView.navigation.isSidebarOpen = false
    }

    Binding { target: page.state.rows; property: "sourceModel"; value: page.lists.filteredClients }

    RowLayout {
        anchors.fill: parent
        spacing: 20

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 18

            RowLayout {
                spacing: 8
                TagFilterDropdown {
                    objectName: "clientTagFilter"
                    items: page.state.tagItems
                    itemCounts: page.state.tagCounts
                    selection: page.lists.selectedClientTagFilter
                    showNoItemOption: true
                    showSearchBar: true
                    onEdited: (ids) => page.lists.selectedClientTagFilter = ids
                }
                ClearAllFiltersButton {
                    visible: page.lists.selectedClientTagFilter.length > 0 || page.lists.selectedClientKindFilter.length > 0
                    resetAction: () => page.lists.resetClientFilters()
                }
                Item { Layout.fillWidth: true }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 0.5; color: Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g, Appearance.secondaryTextColor.b, 0.18) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }

            PageListView {
                id: list
                objectName: "clientList"
                visible: count > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 10
                topMargin: 6
                bottomMargin: 10
                rows: page.state.rows
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                section.property: "initial"
                section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
                section.delegate: Item {
                    id: letterHeader
                    required property string section
                    objectName: "clientLetterHeader"
                    width: ListView.view.width
                    height: 30
                    // Only the pinned header hides the cards passing under it.
                    Rectangle {
                        anchors.fill: parent
                        visible: letterHeader.y <= letterHeader.ListView.view.contentY + 1
                    gradient: Gradient {
                        GradientStop { position: 0; color: Appearance.windowGradientStart }
                        GradientStop { position: 0.62; color: Appearance.windowGradientStart }
                        GradientStop { position: 1; color: "transparent" }
                    }
                    }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        anchors.topMargin: 6
                        anchors.bottomMargin: 8
                        spacing: 8
                        Text {
                            text: section
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.Bold
                            color: Appearance.secondaryTextColor
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: Appearance.secondaryTextColor
                            opacity: 0.15
                        }
                    }
                }
                delegate: ClientCard {
                    required property var model
                    x: 2
                    width: ListView.view.width - 4
                    clientID: model.recordID
                    displayName: model.displayName
                    kind: model.kind
                    photoURL: model.photoURL ? model.photoURL : ""
                    quotes: model.quotes
                    invoices: model.invoices
                    active: model.active
                    tags: model.cardTags
                    searchText: page.lists.searchText
                    isSelected: page.state.selectedClientID === model.recordID
                    isLoading: !page.contentView.isDataLoaded
                    onClicked: page.select(() => page.state.selectClient(clientID))
                }
            }

            EmptyState {
                objectName: "clientsEmptyState"
                visible: list.count === 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                symbol: "person.2"
                title: page.state.hasClients ? "Aucun client trouvé" : "Aucun client"
                message: page.state.hasClients
                         ? "Aucun client ne correspond aux filtres actifs."
                         : "Centralisez ici vos clients : particuliers, entreprises, associations ou tout autre contact pour qui vous réalisez des missions ou des prestations."
                buttonTitle: page.state.hasClients ? "" : "Ajouter mon premier client"
                onButtonClicked: page.contentView.handleShortcutNew()
            }
        }

        DetailPane {
            objectName: "clientDetailPane"
            shown: page.state.selectedClientID.length > 0
            ClientDetailPanel {
                state: page.state
                clientID: page.state.selectedClientID
                onCloseRequested: page.state.closeClientDetail()
            }
        }
    }
}
