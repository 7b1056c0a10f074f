import QtQuick
import QtQuick.Layouts
import VelbraZevi

// "Catégories & tags" of an expense: the stock's classification pickers over
// the form's four choices; the form keeps the choices consistent.
StockClassificationPickers {
    id: root
    property AccountingState accounting: null
    property ExpenseFormState form: null
    // Offered while no form is given: nothing.
    property classificationChoices noChoices

    Layout.fillWidth: true
    blockSpacing: 14
    captionSpacing: 10
    captionSize: 13
    choices: {
        if (!root.form || !root.accounting)
            return root.noChoices
        root.accounting.revision
        root.form.selectedCategoryIDs
        root.form.selectedTagIDs
        root.form.linkedStockID
        root.form.creationTarget
        return root.form.classificationChoices()
    }
    categoryIDs: root.form ? root.form.selectedCategoryIDs : []
    subCategoryIDs: root.form ? root.form.selectedSubCategoryIDs : []
    tagIDs: root.form ? root.form.selectedTagIDs : []
    subTagIDs: root.form ? root.form.selectedSubTagIDs : []
    onCategoriesEdited: (ids) => root.form.selectedCategoryIDs = ids
    onSubCategoriesEdited: (ids) => root.form.selectedSubCategoryIDs = ids
    onTagsEdited: (ids) => root.form.selectedTagIDs = ids
    onSubTagsEdited: (ids) => root.form.selectedSubTagIDs = ids
}
