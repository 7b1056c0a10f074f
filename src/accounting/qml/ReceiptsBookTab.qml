import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Livre de recettes": the period, its total and count, then one card per
// receipt, newest first.
ColumnLayout {
    id: root
    property AccountingState accounting: null
    property ContentView contentView: null
    readonly property int revision: accounting ? accounting.revision : 0
    readonly property receiptsBookEntries entries: { root.revision; return accounting.receiptsBookEntries() }

    objectName: "receiptsBookTab"
    spacing: 18

    RowLayout {
        spacing: 8
        YearPickerDropdown {
            objectName: "recipeYearDropdown"
            items: { root.revision; return root.accounting.recipeBookYears() }
            selection: root.accounting.selectedRecipeYear
            onEdited: (year) => root.accounting.selectedRecipeYear = year
        }
        MonthPickerDropdown {
            objectName: "recipeMonthDropdown"
            items: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]
            selection: root.accounting.selectedRecipeMonth
            onEdited: (month) => root.accounting.selectedRecipeMonth = month
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        AccountingStatCard {
            objectName: "receiptsTotalCard"
            title: "Total encaissé"
            value: root.entries.totalText
            tint: Appearance.systemGreen
        }
        AccountingStatCard {
            objectName: "receiptsCountCard"
            title: "Encaissements"
            value: String(root.entries.length)
            tint: root.accounting.tintColor("purple", Appearance.isLight)
        }
    }

    GradientRect {
        Layout.fillWidth: true
        implicitHeight: 1
        fillAxis: GradientRect.Horizontal
        fillColors: [Qt.rgba(0, 0, 0, 0), Appearance.adaptiveColor(0.62 * 0.18, 0.65 * 0.18), Qt.rgba(0, 0, 0, 0)]
    }

    PageListView {
        id: list
        objectName: "receiptsBookList"
        visible: root.entries.length > 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 14
        topMargin: 6
        // The last card's actions stay clear of the floating settings button.
        bottomMargin: 84
        boundsBehavior: Flickable.StopAtBounds
        rows: Math.ceil(root.entries.length / 2)
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Item {
            id: pair
            required property int index
            readonly property var second: index * 2 + 1 < root.entries.length ? root.entries.at(index * 2 + 1) : null
            width: list.width - 4
            x: 2
            height: Math.max(left.naturalHeight, right.visible ? right.naturalHeight : 0)
            ReceiptsBookEntryCard {
                id: left
                entry: root.entries.at(pair.index * 2)
                accounting: root.accounting
                width: (pair.width - 14) / 2
                height: pair.height
            }
            ReceiptsBookEntryCard {
                id: right
                visible: pair.second !== null
                entry: pair.second || ({})
                accounting: root.accounting
                x: (pair.width + 14) / 2
                width: (pair.width - 14) / 2
                height: pair.height
            }
        }
    }

    Rectangle {
        objectName: "receiptsBookEmptyState"
        visible: root.entries.length === 0
        Layout.fillWidth: true
        Layout.minimumHeight: 280
        radius: 24
        color: Appearance.panelSurfaceColor
        EmptyState {
            anchors.fill: parent
            symbol: "book.closed"
            title: "Aucune facture trouvée"
            message: "Le livre de recettes se remplira automatiquement à partir de vos factures."
        }
    }
    Item {
        visible: root.entries.length === 0
        Layout.fillHeight: true
    }
}
