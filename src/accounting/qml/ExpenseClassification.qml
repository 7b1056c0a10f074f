import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The categories and tags of the expense, chosen among the stock's.
ColumnLayout {
    id: root
    property AccountingState accounting: null
    property ExpenseFormState form: null
    Layout.fillWidth: true
    spacing: 10
    RowLayout {
        spacing: 10
        CategoryFilterDropdown {
            objectName: "expenseCategoryPicker"
            title: "Catégories"
            items: root.accounting ? root.accounting.stockCategoryOptions() : []
            selection: root.form ? root.form.selectedCategoryIDs : []
            onEdited: (ids) => root.form.selectedCategoryIDs = ids
        }
        TagFilterDropdown {
            objectName: "expenseTagPicker"
            title: "Tags"
            items: root.accounting ? root.accounting.stockTagOptions() : []
            showNoItemOption: false
            showSearchBar: true
            selection: root.form ? root.form.selectedTagIDs : []
            onEdited: (ids) => root.form.selectedTagIDs = ids
        }
        Item { Layout.fillWidth: true }
    }
}
