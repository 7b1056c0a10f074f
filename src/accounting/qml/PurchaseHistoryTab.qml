import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Historique d'achat": filters, the four statistics, then the expenses and
// subscription payments in two columns, newest first.
ColumnLayout {
    id: root
    property AccountingState accounting: null
    property string highlightedID: ""
    readonly property int revision: accounting ? accounting.revision : 0
    // The year's subscription payments are being generated: the figures and
    // the list wait for them.
    readonly property bool pending: accounting ? accounting.historyPaymentsPending : false
    readonly property purchaseFilterOptions options: { root.revision; return accounting.purchaseFilterOptions() }
    // Hidden while pending: the list waits for the payments.
    readonly property purchaseHistoryCards entries: { root.revision; return accounting.purchaseHistoryCards() }
    // Always four, whatever the session holds: the period's totals.
    readonly property var statistics: { root.revision; return accounting.purchaseStatistics() }

    objectName: "purchaseHistoryTab"
    spacing: 18

    // Period and type.
    RowLayout {
        Layout.fillWidth: true
        enabled: !root.pending
        spacing: 12
        RowLayout {
            spacing: 8
            YearPickerDropdown {
                objectName: "purchaseYearDropdown"
                items: { root.revision; return root.accounting.purchaseYears() }
                selection: root.accounting.selectedAccountingYear
                onEdited: (year) => root.accounting.selectedAccountingYear = year
            }
            MonthPickerDropdown {
                objectName: "purchaseMonthDropdown"
                items: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]
                selection: root.accounting.selectedAccountingMonth
                onEdited: (month) => root.accounting.selectedAccountingMonth = month
            }
        }
        Item { Layout.fillWidth: true }
        RowLayout {
            spacing: 6
            LayoutRepeater {
                // Four chips, whatever the session holds: all, products,
                // monthly and yearly subscriptions.
                model: { root.revision; return root.accounting.accountingTypeChips() }
                delegate: PurchaseFilterChip {
                    required property var modelData
                    objectName: "purchaseTypeChip_" + (modelData.key || "all")
                    title: modelData.title
                    selected: modelData.selected
                    available: modelData.available
                    onClicked: root.accounting.selectAccountingTypeOption(modelData.key)
                }
            }
        }
    }

    // Statistics.
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        LayoutRepeater {
            // Four cards, whatever the session holds: products and all
            // expenses, by year and by month.
            model: root.statistics
            delegate: AccountingStatCard {
                required property var modelData
                required property int index
                objectName: "purchaseStatCard" + index
                title: modelData.title
                value: modelData.valueText
                subtitle: root.pending ? "" : modelData.subtitle
                isLoading: root.pending
                tint: root.accounting.tintColor(modelData.tint, Appearance.isLight)
            }
        }
    }

    // Categories of the period's expenses.
    RowLayout {
        objectName: "purchaseCategoryRow"
        visible: root.options.showCategoryRow
        Layout.fillWidth: true
        spacing: 8
        opacity: root.options.subscriptionsOnly ? 0.35 : 1
        enabled: !root.options.subscriptionsOnly
        Text {
            text: "Catégories"
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Appearance.secondaryTextColor
        }
        PurchaseFilterChip {
            id: noCategoryChip
            objectName: "noCategoryChip"
            look: "category"
            symbol: "folder.badge.minus"
            title: "Sans catégorie"
            selected: root.options.noCategorySelected
            onClicked: root.accounting.toggleAccountingNoCategoryFilter()
        }
        // One chip for each category the period's expenses name, as many as
        // the session holds: a row scrolled sideways, its chips made as they
        // come into sight.
        PageListView {
            id: categoryChips
            objectName: "purchaseCategoryChips"
            Layout.fillWidth: true
            implicitHeight: noCategoryChip.implicitHeight
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            rows: root.options.categories
            delegate: PurchaseFilterChip {
                required property purchaseCategoryChip modelData
                required property int index
                look: "category"
                title: modelData.name
                selected: modelData.selected
                onClicked: root.accounting.toggleAccountingCategoryFilter(modelData.id)
                // Tab goes on to the next chip: the one it reaches shows whole.
                onActiveFocusChanged: if (activeFocus) categoryChips.positionViewAtIndex(index, ListView.Contain)
            }
        }
    }

    // Tags of expenses and of subscriptions.
    ColumnLayout {
        visible: root.options.showExpenseTagDropdown || root.options.showSubscriptionTagDropdown
        spacing: 6
        TagFilterDropdown {
            objectName: "expenseTagDropdown"
            visible: root.options.showExpenseTagDropdown
            title: "Dépenses"
            items: root.options.expenseTags
            showNoItemOption: true
            showSearchBar: true
            noItemLabel: "Sans tags"
            selection: root.accounting.selectedAccountingTagFilter
            onEdited: (ids) => root.accounting.selectedAccountingTagFilter = ids
            opacity: root.options.subscriptionsOnly ? 0.35 : 1
            enabled: !root.options.subscriptionsOnly
        }
        TagFilterDropdown {
            objectName: "subscriptionTagDropdown"
            visible: root.options.showSubscriptionTagDropdown
            title: "Abonnements"
            items: root.options.subscriptionTags
            showNoItemOption: true
            showSearchBar: true
            noItemLabel: "Sans tags"
            selection: root.accounting.selectedAccountingRecurringTagFilter
            onEdited: (ids) => root.accounting.selectedAccountingRecurringTagFilter = ids
            opacity: root.options.expensesOnly ? 0.35 : 1
            enabled: !root.options.expensesOnly
        }
    }

    GradientRect {
        Layout.fillWidth: true
        implicitHeight: 1
        fillAxis: GradientRect.Horizontal
        fillColors: [Qt.rgba(0, 0, 0, 0), Appearance.adaptiveColor(0.62 * 0.18, 0.65 * 0.18), Qt.rgba(0, 0, 0, 0)]
    }

    // What the list leaves out of a very large session.
    Text {
        objectName: "purchaseHistoryNotice"
        readonly property string notice: { root.revision; return root.accounting.purchaseHistoryNotice() }
        visible: !root.pending && notice.length > 0
        Layout.fillWidth: true
        text: notice
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Appearance.secondaryTextColor
    }

    // The entries, two per row, or the empty state.
    PageListView {
        id: list
        objectName: "purchaseHistoryList"
        visible: !root.pending && root.entries.length > 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 14
        topMargin: 6
        bottomMargin: 10
        boundsBehavior: Flickable.StopAtBounds
        rows: root.pending ? 0 : Math.ceil(root.entries.length / 2)
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Item {
            id: pair
            required property int index
            readonly property var first: root.entries.at(index * 2)
            readonly property var second: index * 2 + 1 < root.entries.length ? root.entries.at(index * 2 + 1) : null
            width: list.width - 4
            x: 2
            height: Math.max(left.naturalHeight, right.visible ? right.naturalHeight : 0)
            PurchaseHistoryCard {
                id: left
                entry: pair.first
                accounting: root.accounting
                highlightedID: root.highlightedID
                width: (pair.width - 14) / 2
                height: pair.height
            }
            PurchaseHistoryCard {
                id: right
                visible: pair.second !== null
                entry: pair.second || ({})
                accounting: root.accounting
                highlightedID: root.highlightedID
                x: (pair.width + 14) / 2
                width: (pair.width - 14) / 2
                height: pair.height
            }
        }
    }

    Column {
        objectName: "purchaseHistoryLoadingView"
        visible: root.pending
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: 40
        spacing: 14
        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 32
            color: Appearance.secondaryTextColor
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Calcul des paiements d'abonnement…"
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Appearance.adaptiveColor(0.62, 0.65)
        }
    }

    EmptyState {
        objectName: "purchaseHistoryEmptyState"
        visible: !root.pending && root.entries.length === 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: 40
        symbol: "tray"
        title: "Aucune dépense enregistrée"
        message: "Ajoutez vos dépenses ici pour commencer à suivre votre rentabilité."
        buttonTitle: "Ajouter ma première dépense"
        buttonName: "addFirstExpenseButton"
        onButtonClicked: root.accounting.openNewExpense()
    }
}
