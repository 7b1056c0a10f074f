import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Modifier la dépense": four sections; saving checks only the total and
// changes no stock product.
ExpenseSheetFrame {
    id: root
    objectName: "editExpenseSheet"
    heading: "Modifier la dépense"
    implicitHeight: 720
    onSaveRequested: root.accounting.updateAccountingPurchase()

    ExpenseSheetSection {
        form: root.form
        key: "product"
        symbol: "shippingbox"
        title: "Informations produit"
        ExpenseFormFields { accounting: root.accounting; form: root.form; part: "product" }
    }
    ExpenseSheetSection {
        form: root.form
        key: "purchase"
        symbol: "creditcard"
        title: "Données de la dépense"
        ExpenseFormFields { accounting: root.accounting; form: root.form; part: "purchase" }
    }
    ExpenseSheetSection {
        form: root.form
        key: "categories"
        symbol: "tag"
        title: "Catégories & tags"
        ExpenseClassification { accounting: root.accounting; form: root.form }
    }
    ExpenseSheetSection {
        form: root.form
        key: "notes"
        symbol: "note.text"
        title: "Notes"
        plain: true
        NotesEditorCard {
            Layout.fillWidth: true
            minimumHeight: 120
            text: root.form ? root.form.notes : ""
            onEdited: (text) => root.form.notes = text
        }
        Text {
            objectName: "expenseNotesHint"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Notes personnelles — accessibles uniquement par vous."
            font.pixelSize: 11
            color: Appearance.secondaryTextColor
        }
    }
}
