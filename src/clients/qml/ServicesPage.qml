import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The catalogue: the tag filter and the sort menu, the service cards, and the
// detail pane of the selected service beside them.
Item {
    id: page
    objectName: "servicesPage"
    required property ContentView contentView
    readonly property ServicesState state: contentView.section("services")
    readonly property var lists: contentView.lists

    // Selecting a record makes room for its panel: outside full screen the
    // sidebar closes.
    function select(selectRecord) {
        selectRecord()
        if (!page.contentView.isWindowFullScreen)
            page.contentView.navigation.isSidebarOpen = false
    }

    RowLayout {
        anchors.fill: parent
        spacing: 20

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 18

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                TagFilterDropdown {
                    objectName: "serviceTagFilter"
                    items: page.state.tagItems
                    itemCounts: page.state.tagCounts
                    selection: page.lists.selectedServiceTagFilter
                    showNoItemOption: true
                    showSearchBar: true
                    onEdited: (ids) => page.lists.selectedServiceTagFilter = ids
                }
                ClearAllFiltersButton {
                    visible: page.lists.selectedServiceTagFilter.length > 0
                    resetAction: () => page.lists.resetServiceFilters()
                }
                Item { Layout.fillWidth: true }
                SortOrderMenu {
                    objectName: "serviceSortMenu"
                    order: page.lists.serviceSortOrderRaw
                    onChosen: (raw) => page.lists.serviceSortOrderRaw = raw
                }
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
                objectName: "serviceList"
                visible: count > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 16
                topMargin: 10
                bottomMargin: 10
                rows: page.lists.filteredServices
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: ServiceCard {
                    required property var model
                    x: 2
                    width: ListView.view.width - 4
                    serviceID: model.recordID
                    title: model.title
                    description: model.description
                    priceTTC: model.priceTTC
                    iconName: model.iconName ? model.iconName : ""
                    tags: { page.state.revision; return page.state.cardTags(model.recordID) }
                    searchText: page.lists.searchText
                    isSelected: page.state.selectedServiceID === model.recordID
                    isLoading: !page.contentView.isDataLoaded
                    onClicked: page.select(() => page.state.selectService(serviceID))
                }
            }

            EmptyState {
                objectName: "servicesEmptyState"
                visible: list.count === 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                symbol: "square.grid.2x2"
                title: page.state.hasServices ? "Aucun élément trouvé" : page.contentView.menuDisplayName("services") + " vide"
                message: page.state.hasServices
                         ? "Aucun élément ne correspond aux filtres actifs."
                         : "Enregistrez vos services récurrents, tarifs horaires, forfaits, produits types ou modèles de prestations pour les réutiliser facilement dans vos documents."
                buttonTitle: page.state.hasServices ? "" : "Ajouter mon premier élément"
                onButtonClicked: page.contentView.handleShortcutNew()
            }
        }

        DetailPane {
            objectName: "serviceDetailPane"
            shown: page.state.selectedServiceID.length > 0
            ServiceDetailPanel {
                state: page.state
                serviceID: page.state.selectedServiceID
                onCloseRequested: page.state.closeServiceDetail()
            }
        }
    }
}
