import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The shared fields of the expense sheets: `part` "product" (target chips,
// name or stock product, supplier) or "purchase" (quantity, prices, date).
ColumnLayout {
    id: root
    property AccountingState accounting: null
    property ExpenseFormState form: null
    property string part: "product"
    // The add sheet: "Stock existant", the stock link toggle, "Prix à l’unité".
    property bool adding: false

    Layout.fillWidth: true
    spacing: 14

    component TargetChip: AbstractButton {
        id: chip
        property string kind: ""
        property string title: ""
        readonly property bool selected: root.form.creationTarget === kind
        Layout.fillWidth: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: title
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: root.form.selectTarget(kind)
        implicitHeight: chipText.implicitHeight + 16
        contentItem: Item {}
        background: Rectangle {
            radius: 12
            color: chip.selected ? Appearance.adaptiveColor(0.10, 0.14) : Appearance.subtleFill
            border.width: chip.visualFocus ? 2 : 0
            border.color: Appearance.accentColor
            Text {
                id: chipText
                anchors.centerIn: parent
                text: chip.title
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: chip.selected ? Appearance.primaryTextColor : Appearance.secondaryTextColor
            }
        }
    }
    component FieldLabel: Text {
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Appearance.secondaryTextColor
    }

    // Product ---------------------------------------------------------------------------
    RowLayout {
        visible: root.part === "product"
        Layout.fillWidth: true
        spacing: 8
        TargetChip {
            objectName: "expenseTargetStock"
            kind: "stock"
            title: root.adding ? "Stock existant" : "Stock"
        }
        TargetChip {
            objectName: "expenseTargetCustom"
            kind: "custom"
            title: "Autre"
        }
    }
    ColumnLayout {
        visible: root.part === "product" && root.form.creationTarget === "custom"
        Layout.fillWidth: true
        spacing: 8
        FieldLabel { text: "Nom du produit" }
        ExpenseTextField {
            objectName: "expenseProductNameField"
            Layout.fillWidth: true
            placeholderText: "Nom du produit"
            text: root.form.customProductName
            onTextEdited: root.form.customProductName = text
        }
        AppSwitch {
            objectName: "expenseLinkToStockSwitch"
            visible: root.adding
            Layout.topMargin: 4
            text: "Associer le produit aux stocks"
            checked: root.form.wantsCreateLinkedProduct
            onToggled: root.form.wantsCreateLinkedProduct = checked
        }
        Text {
            visible: root.adding && root.form.wantsCreateLinkedProduct
            text: "Le produit sera ajouté au stock avec la quantité saisie."
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Appearance.secondaryTextColor
        }
    }
    ColumnLayout {
        visible: root.part === "product" && root.form.creationTarget === "stock"
        Layout.fillWidth: true
        spacing: 8
        FieldLabel { text: "Produit stock existant" }
        PlainComboBox {
            id: stockPicker
            objectName: "expenseStockPicker"
            Layout.fillWidth: true
            textRole: "title"
            valueRole: "id"
            model: root.part === "product" && root.accounting ? root.accounting.stockPickerOptions() : []
            currentIndex: {
                const options = model
                for (let i = 0; i < options.length; ++i) {
                    if (options[i].id === root.form.linkedStockID)
                        return i
                }
                return 0
            }
            onActivated: (index) => root.accounting.selectFormStockItem(model[index].id)
            contentItem: Text {
                leftPadding: 10
                text: stockPicker.displayText
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: 13
                color: Appearance.primaryTextColor
            }
            background: Rectangle {
                implicitHeight: 34
                radius: 8
                color: Appearance.subtleFill
                border.width: stockPicker.visualFocus ? 2 : 1
                border.color: stockPicker.visualFocus ? Appearance.accentColor : Appearance.adaptiveColor(0.12, 0.16)
            }
        }
    }
    ColumnLayout {
        visible: root.part === "product"
        Layout.fillWidth: true
        spacing: 8
        FieldLabel { text: "Fournisseur" }
        ExpenseTextField {
            objectName: "expenseSupplierField"
            Layout.fillWidth: true
            placeholderText: "Fournisseur"
            text: root.form.supplier
            onTextEdited: root.form.supplier = text
        }
    }

    // Purchase data ----------------------------------------------------------------------
    AppSwitch {
        objectName: "expenseQuantitySwitch"
        visible: root.part === "purchase"
        text: "Produit avec quantité"
        checked: root.form.hasQuantity
        onToggled: root.form.hasQuantity = checked
    }
    Rectangle {
        visible: root.part === "purchase" && root.form.hasQuantity
        Layout.fillWidth: true
        implicitHeight: quantityRow.implicitHeight + 20
        radius: 14
        color: Appearance.subtleFill
        RowLayout {
            id: quantityRow
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            Text {
                Layout.fillWidth: true
                text: "Quantité : " + root.form.quantity
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Appearance.primaryTextColor
            }
            SpinBox {
                objectName: "expenseQuantitySpinBox"
                from: 1
                to: 100000
                editable: true
                value: Math.max(1, root.form.quantity)
                onValueModified: root.form.quantity = value
            }
        }
    }
    ExpenseAmountField {
        objectName: "expenseUnitPrice"
        visible: root.part === "purchase" && root.form.hasQuantity
        label: root.adding ? "Prix à l’unité" : "Prix à l'unité"
        text: root.form.unitPriceStr
        refusal: root.form.amountRefusal(root.form.unitPriceStr)
        onEdited: (text) => root.form.unitPriceStr = text
    }
    ExpenseAmountField {
        objectName: "expenseShipping"
        visible: root.part === "purchase"
        label: "Frais de livraison"
        text: root.form.shippingStr
        refusal: root.form.amountRefusal(root.form.shippingStr)
        onEdited: (text) => root.form.shippingStr = text
    }
    ExpenseAmountField {
        objectName: "expensePriceHT"
        visible: root.part === "purchase"
        label: "Prix HT"
        text: root.form.priceHTStr
        refusal: root.form.amountRefusal(root.form.priceHTStr)
        onEdited: (text) => root.form.priceHTStr = text
    }
    ExpenseAmountField {
        objectName: "expenseTotal"
        visible: root.part === "purchase"
        label: root.form.totalLabel
        text: root.form.priceTTC
        refusal: root.form.totalIsComputed ? "" : root.form.amountRefusal(root.form.priceTTC)
        fieldEnabled: !root.form.totalIsComputed
        onEdited: (text) => root.form.priceTTC = text
    }
    ColumnLayout {
        visible: root.part === "purchase"
        Layout.fillWidth: true
        spacing: 8
        FieldLabel { text: "Date de la dépense" }
        ExpenseTextField {
            id: dateField
            objectName: "expenseDateField"
            Layout.preferredWidth: 160
            placeholderText: "JJ/MM/AAAA"
            text: root.form.dateText()
            inputMethodHints: Qt.ImhDate
            color: acceptableDate ? Appearance.primaryTextColor : Appearance.systemRed
            property bool acceptableDate: true
            onTextEdited: acceptableDate = root.form.setDateText(text)
            Connections {
                target: root.form
                function onFormChanged() {
                    if (!dateField.activeFocus)
                        dateField.text = root.form.dateText()
                }
            }
        }
    }
}
