import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The documents page: the filter bar over the column of cards, and the detail
// panel of the selected document beside it.
Item {
    id: root
    required property ContentView contentView
    readonly property DocumentsState docs: contentView.section("documents") as DocumentsState
    readonly property ListsState lists: contentView.lists
    readonly property bool hasSelection: docs ? docs.selectedDocumentID.length > 0 : false

    objectName: "documentsPage"

    // The kind filter's changes (not its first value): the expired-quotes check.
    Connections {
        target: root.lists
        function onSelectedDocumentKindFilterChanged() { root.docs.kindFilterChanged(root.lists) }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 20

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 18

            // Filter bar.
            RowLayout {
                objectName: "documentsFilterBar"
                Layout.fillWidth: true
                spacing: 8
                YearPickerDropdown {
                    items: root.lists.documentYears
                    selection: root.lists.selectedDocumentYearFilter
                    onEdited: (year) => {
                        root.lists.selectedDocumentYearFilter = year
                        root.lists.selectedDocumentMonthFilter = 0
                    }
                }
                MonthPickerDropdown {
                    visible: root.lists.documentMonths.length > 0
                    items: root.lists.documentMonths
                    selection: root.lists.selectedDocumentMonthFilter
                    onEdited: (month) => root.lists.selectedDocumentMonthFilter = month
                }
                // The status and state dropdowns and the clear button stand in the page header.
                Item { Layout.fillWidth: true }
                DocActionChip {
                    objectName: "sortButton"
                    compact: true
                    symbol: root.lists.documentSortAscending ? "arrow.up" : "arrow.down"
                    title: root.hasSelection ? "" : (root.lists.documentSortAscending ? "Du + ancien au + récent" : "Du + récent au + ancien")
                    onClicked: root.lists.documentSortAscending = !root.lists.documentSortAscending
                }
                DocActionChip {
                    id: clientFilter
                    objectName: "clientFilterButton"
                    readonly property var choices: root.lists.documentClientFilterChoices
                    readonly property string chosenName: {
                        for (let i = 0; i < choices.length; ++i) {
                            if (choices[i].id === root.lists.selectedDocumentClientFilter)
                                return choices[i].name
                        }
                        return "Tous les clients"
                    }
                    visible: choices.length > 0
                    compact: true
                    symbol: "person.crop.circle"
                    title: chosenName
                    tint: Appearance.accentColor
                    onClicked: clientPopup.open()
                    DocClientFilterPopup {
                        id: clientPopup
                        y: clientFilter.height + 6
                        x: clientFilter.width - width
                        docs: root.docs
                        lists: root.lists
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 0.5; color: Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g, Appearance.secondaryTextColor.b, 0.18) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }

            PageListView {
                id: list
                objectName: "documentsList"
                visible: count > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 16
                topMargin: 10
                leftMargin: 2
                rightMargin: 2
                bottomMargin: 10
                rows: root.lists.filteredDocuments
                activeFocusOnTab: false
                ScrollBar.vertical: ScrollBar {}
                delegate: DocListCard {
                    width: list.width - 4
                    docs: root.docs
                    searchText: root.lists.searchText
                    isDataLoaded: root.contentView.isDataLoaded
                    highlightedID: root.contentView.sheets.spotlightHighlightedID
                    onActivated: {
                        root.docs.selectDocument(recordID)
                        if (!root.contentView.isWindowFullScreen)
                            root.contentView.navigation.isSidebarOpen = false
                    }
                }
            }

            // Empty state.
            EmptyState {
                objectName: "documentsEmptyState"
                visible: list.count === 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                readonly property bool storeEmpty: { root.docs.revision; return root.docs.hasNoDocument() }
                symbol: "doc.text"
                titleName: "emptyTitle"
                title: storeEmpty ? "Aucune facture ni devis"
                    : root.lists.selectedDocumentKindFilter === "Facture" ? "Aucune facture trouvée"
                    : root.lists.selectedDocumentKindFilter === "Devis" ? "Aucun devis trouvé" : "Aucun document trouvé"
                message: storeEmpty
                         ? "Créez ici vos factures et devis, suivez leur statut (brouillon, envoyé, payé…) et exportez-les facilement en PDF pour vos clients."
                         : "Aucun document ne correspond aux filtres actifs."
                buttonName: "createFirstDocumentButton"
                buttonTitle: storeEmpty ? "Créer mon premier document" : ""
                onButtonClicked: root.docs.openNewDocumentForm()
            }
        }

        DocDetailPanel {
            visible: root.hasSelection
            Layout.fillHeight: true
            Layout.minimumWidth: 330
            Layout.preferredWidth: 440
            Layout.maximumWidth: 500
            docs: root.docs
            projectsTitle: root.contentView.menuDisplayName("projects")
        }
    }
}
