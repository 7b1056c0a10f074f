import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The documents list's dropdowns in the page header: "Statut" over the
// statuses of the kind shown, "État" over its alert states, and the reset
// chip while a document filter is set.
RowLayout {
    id: root
    required property ContentView contentView
    readonly property ListsState lists: contentView.lists
    readonly property bool isQuoteList: lists.selectedDocumentKindFilter === "Devis"

    objectName: "documentFilterDropdowns"
    spacing: 8

    DocumentStatusChoices {
        id: statuses
        store: root.contentView.store
        kind: root.lists.selectedDocumentKindFilter
    }

    TagFilterDropdown {
        objectName: "documentStatusDropdown"
        title: "Statut"
        showNoItemOption: false
        showSearchBar: false
        items: statuses.items
        itemCounts: statuses.counts
        selection: root.lists.selectedDocumentStatusFilterID
        onEdited: (ids) => root.lists.selectedDocumentStatusFilterID = ids
    }
    AlertStateDropdown {
        objectName: "documentAlertDropdown"
        title: "État"
        items: root.isQuoteList ? root.lists.quoteQuickFilters : root.lists.invoiceQuickFilters
        selection: root.lists.documentAlertFilter
        onEdited: (key) => {
            if (root.isQuoteList)
                root.lists.documentAlertFilter = key
            else
                root.lists.chooseInvoiceAlertFilter(key)
        }
    }
    ClearAllFiltersButton {
        visible: root.lists.selectedDocumentStatusFilterID.length > 0 || root.lists.documentAlertFilter.length > 0
                 || root.lists.selectedDocumentYearFilter !== 0 || root.lists.selectedDocumentMonthFilter !== 0
                 || root.lists.selectedDocumentClientFilter.length > 0
        resetAction: () => root.lists.resetDocumentFilters()
    }
}
