import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The accounting section: the bar of sub-tabs over the body of the selected one.
Item {
    id: root
    objectName: "accountingPage"
    required property ContentView contentView
    readonly property AccountingState accounting: contentView.section("accounting") as AccountingState

    Binding {
        target: root.accounting
        property: "searchText"
        value: root.contentView.lists.searchText
    }
    // The page header's export choice.
    Connections {
        target: root.contentView.navigation
        function onReceiptsBookPDFExportRequested() { root.accounting.exportReceiptsBookPDF() }
        function onReceiptsBookCSVExportRequested() { root.accounting.exportReceiptsBookCSV() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AccountingTabBar {
            Layout.fillWidth: true
            accounting: root.accounting
        }
        // A tab is made over several frames while the one shown stays.
        SwapLoader {
            loaderName: "accountingTabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 14
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            readonly property string tab: root.accounting ? root.accounting.selectedAccountingTab : ""
            sourceComponent: tab === "purchases" ? purchasesTab
                           : tab === "recipeBook" ? receiptsTab
                           : tab === "summary" ? summaryTab
                           : tab === "urssaf" ? declarationsTab : recurringTab
        }
    }

    Component {
        id: purchasesTab
        PurchaseHistoryTab { accounting: root.accounting; highlightedID: root.contentView.sheets.spotlightHighlightedID }
    }
    Component {
        id: receiptsTab
        ReceiptsBookTab { accounting: root.accounting; contentView: root.contentView }
    }
    Component {
        id: summaryTab
        SummaryTab { accounting: root.accounting }
    }
    Component {
        id: declarationsTab
        DeclarationsTab {
            contributions: root.accounting.contributions
            onNewDeclarationRequested: root.contentView.handleShortcutNew()
        }
    }
    Component {
        id: recurringTab
        SubscriptionsTab { accounting: root.accounting }
    }
}
