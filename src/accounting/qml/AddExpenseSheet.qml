import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Ajouter une dépense": five sections; saving records the expense and may
// raise or create a stock product.
ExpenseSheetFrame {
    id: root
    objectName: "addExpenseSheet"
    heading: "Ajouter une dépense"
    onSaveRequested: root.accounting.createAccountingPurchase()

    ExpenseSheetSection {
        form: root.form
        key: "product"
        symbol: "shippingbox"
        title: "Informations produit"
        ExpenseFormFields { accounting: root.accounting; form: root.form; part: "product"; adding: true }
    }
    ExpenseSheetSection {
        form: root.form
        key: "purchase"
        symbol: "creditcard"
        title: "Données de la dépense"
        ExpenseFormFields { accounting: root.accounting; form: root.form; part: "purchase"; adding: true }
    }
    ExpenseSheetSection {
        form: root.form
        key: "categories"
        symbol: "tag"
        title: "Catégories & tags"
        ExpenseClassification { accounting: root.accounting; form: root.form }
    }
    ExpenseSheetSection {
        id: characteristics
        form: root.form
        key: "characteristics"
        symbol: "list.bullet"
        title: "Caractéristiques"
        badge: root.form && root.form.characteristics.length > 0 ? String(root.form.characteristics.length) : ""
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            GlassButton {
                objectName: "addCharacteristicButton"
                Layout.preferredWidth: 110
                title: "Ajouter"
                onClicked: root.form.addCharacteristic()
            }
        }
        EmptyStateNote {
            visible: root.form && root.form.characteristics.length === 0
            Layout.fillWidth: true
            text: "Aucune caractéristique."
        }
        LayoutRepeater {
            model: root.form ? root.form.characteristics : []
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                Layout.fillWidth: true
                implicitHeight: rowLayout.implicitHeight + 24
                radius: 16
                color: Appearance.subtleFill
                RowLayout {
                    id: rowLayout
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10
                    ExpenseTextField {
                        Layout.fillWidth: true
                        placeholderText: "Libellé"
                        text: row.modelData.label
                        onTextEdited: root.form.setCharacteristic(row.index, text, row.modelData.value)
                    }
                    ExpenseTextField {
                        Layout.fillWidth: true
                        placeholderText: "Valeur"
                        text: row.modelData.value
                        onTextEdited: root.form.setCharacteristic(row.index, row.modelData.label, text)
                    }
                    AbstractButton {
                        objectName: "expenseCharacteristicDelete"
                        focusPolicy: Qt.TabFocus
                        Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                        FocusRing { shown: parent.visualFocus }
                        Accessible.name: "Supprimer"
                        implicitWidth: 28
                        implicitHeight: 28
                        onClicked: root.form.removeCharacteristic(row.index)
                        contentItem: Item {}
                        background: SymbolIconTile { symbol: "trash" }
                    }
                }
            }
        }
    }
    ExpenseSheetSection {
        form: root.form
        key: "notes"
        symbol: "note.text"
        title: "Notes"
        plain: true
        NotesEditorCard {
            Layout.fillWidth: true
            minimumHeight: 140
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
