import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The stock list: the filter bar (categories, sub-categories, tags, sub-tags,
// the reset button and the sort menu), a divider, then the cards, or an
// empty state that says why none is shown.
Item {
    id: root
    objectName: "stockPage"
    required property ContentView contentView
    readonly property StockState stock: contentView.section("stock")
    readonly property ListsState lists: contentView.lists
    readonly property stockFilterTitles titles: { stock.revision; return stock.filterTitles() }
    readonly property bool storeIsEmpty: { stock.revision; return stock.stockItemCount() === 0 }
    readonly property bool hasActiveFilters: {
        lists.selectedStockCategoryFilterIDs; lists.selectedStockSubCategoryFilterIDs
        lists.selectedStockTagFilterID; lists.selectedStockSubTagFilterIDs
        lists.stockLevelFilterRaw; lists.searchText
        return stock.hasActiveFilters(lists)
    }

    function openItem(recordID) {
        stock.openStockItemPopup(recordID)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 18

        RowLayout {
            objectName: "stockFilterBar"
            Layout.fillWidth: true
            spacing: 8

            CategoryFilterDropdown {
                objectName: "stockCategoryFilter"
                title: root.titles.categories
                items: { root.stock.revision; return root.stock.categoryFilterItems() }
                selection: root.lists.selectedStockCategoryFilterIDs
                accentColor: Qt.rgba(0.22, 0.52, 1, 1)
                onEdited: (ids) => root.stock.setCategoryFilter(root.lists, ids)
            }
            CategoryFilterDropdown {
                objectName: "stockSubCategoryFilter"
                title: root.titles.subCategories
                items: root.lists.stockSubCategoryFilterItems
                sentinelID: "00000000-0000-0000-0000-000000000003"
                noItemLabel: "Sans sous-catégorie"
                buttonIcon: "list.bullet.indent"
                buttonIconActive: "list.bullet.indent"
                enabled: root.lists.stockSubCategoryFilterItems.length > 0
                opacity: enabled ? 1 : 0.4
                selection: root.lists.selectedStockSubCategoryFilterIDs
                accentColor: Qt.rgba(0.22, 0.52, 1, 1)
                onEdited: (ids) => root.stock.setSubCategoryFilter(root.lists, ids)
            }
            TagFilterDropdown {
                objectName: "stockTagFilter"
                title: root.titles.tags
                items: root.lists.stockTagFilterItems
                showSearchBar: true
                itemCounts: { root.stock.revision; return root.stock.tagUsageCounts() }
                enabled: root.lists.stockTagFilterItems.length > 0
                opacity: enabled ? 1 : 0.4
                selection: root.lists.selectedStockTagFilterID
                accentColor: Qt.rgba(0.22, 0.52, 1, 1)
                onEdited: (ids) => root.stock.setTagFilter(root.lists, ids)
            }
            TagFilterDropdown {
                objectName: "stockSubTagFilter"
                title: root.titles.subTags
                items: root.lists.stockSubTagFilterItems
                showNoItemOption: false
                showSearchBar: true
                enabled: root.lists.stockSubTagFilterItems.length > 0
                opacity: enabled ? 1 : 0.4
                selection: root.lists.selectedStockSubTagFilterIDs
                accentColor: Qt.rgba(0.22, 0.52, 1, 1)
                onEdited: (ids) => root.lists.selectedStockSubTagFilterIDs = ids
            }
            ClearAllFiltersButton {
                objectName: "stockResetFilters"
                visible: root.hasActiveFilters
                resetAction: () => root.lists.resetStockFilters()
            }
            Item { Layout.fillWidth: true }
            SortOrderMenu {
                objectName: "stockSortMenu"
                order: root.lists.stockSortOrderRaw
                onChosen: (raw) => root.lists.stockSortOrderRaw = raw
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop {
                    position: 0.5
                    color: Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g,
                                   Appearance.secondaryTextColor.b, 0.18)
                }
                GradientStop { position: 1; color: "transparent" }
            }
        }

        PageListView {
            id: list
            objectName: "stockList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: count > 0
            clip: true
            spacing: 14
            topMargin: 10
            rows: root.lists.displayedStockItems
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            activeFocusOnTab: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: StockCard {
                width: list.width - 14
                x: 2
                stock: root.stock
                searchText: root.lists.searchText
                isDataLoaded: root.contentView.isDataLoaded
                highlightedID: root.contentView.sheets.spotlightHighlightedID
                isCurrent: ListView.isCurrentItem && list.activeFocus
                onActivated: root.openItem(recordID)
            }
            // The popup opens once the key is handled, so that it takes the focus.
            function openCurrent() {
                if (currentItem)
                    Qt.callLater(root.openItem, currentItem.recordID)
            }
            Keys.onReturnPressed: openCurrent()
            Keys.onEnterPressed: openCurrent()
            Keys.onSpacePressed: openCurrent()
            // Its current card is made again when it takes the focus without
            // one: made with the page over several frames, that card can be
            // torn down half made as the rows are replaced, and the list kept
            // its index with no card to show the focus or take Return.
            onActiveFocusChanged: {
                if (activeFocus && !currentItem && count > 0) {
                    const index = Math.max(0, currentIndex)
                    currentIndex = -1
                    currentIndex = index
                }
            }
        }

        EmptyState {
            objectName: "stockEmptyState"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: list.count === 0
            symbol: "shippingbox"
            titleName: "stockEmptyTitle"
            title: root.storeIsEmpty ? "Aucun produit en stock" : "Aucun produit trouvé"
            messageName: "stockEmptyMessage"
            message: root.storeIsEmpty
                     ? "Gérez votre inventaire : suivez vos quantités, seuils d'alerte, prix de revient et valorisation de vos produits, matériaux ou fournitures."
                     : "Aucun produit ne correspond aux filtres actifs."
            buttonName: "stockAddFirstProduct"
            buttonTitle: root.storeIsEmpty ? "Ajouter mon premier produit" : ""
            onButtonClicked: root.stock.newProduct()
        }
    }
}
