import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The form that adds a product to the stock or edits one (in the wishlist
// mode, a wishlist item): visual and name, classification, quantity, order
// link, notes and characteristics.
FocusScope {
    id: root
    objectName: "stockFormSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property bool editing: false
    readonly property StockState stock: sheets ? sheets.chain.sheetOwner("stockForm") as StockState : null
    readonly property stockFormFields fields: { stock ? stock.formRevision : 0; return stock ? stock.formFields() : noFields }
    property stockFormFields noFields

    implicitWidth: 640
    implicitHeight: 680

    function save() {
        if (root.stock)
            root.stock.saveForm()
    }

    Keys.onEscapePressed: (event) => {
        if (root.stock)
            root.stock.requestCloseForm()
        event.accepted = true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "stockFormTitle"
                Layout.fillWidth: true
                text: root.editing ? "Modifier le produit" : "Ajouter un produit"
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                objectName: "stockFormCloseButton"
                onClicked: if (root.stock) root.stock.requestCloseForm()
            }
        }

        SheetScrollView {
            id: scroll
            objectName: "stockFormScroll"
            // The name field inside takes the focus when the sheet opens.
            focus: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                width: scroll.availableWidth - 12
                spacing: 18

                // Visual and name.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    StockVisualEditor {
                        objectName: "stockFormVisual"
                        side: 64
                        store: root.stock ? root.stock.store : null
                        photoURL: root.fields.photoURL
                        iconName: root.fields.iconName
                        hasVisual: root.fields.hasVisual
                        onRemoveRequested: root.stock.removeFormVisual()
                        onIconChosen: (name) => root.stock.chooseFormIcon(name)
                        onPhotoChosen: (url) => root.stock.setFormPhoto(url)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Text {
                            text: "Nom du produit"
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: Appearance.secondaryTextColor
                        }
                        StockTextField {
                            id: nameField
                            objectName: "stockFormNameField"
                            Layout.fillWidth: true
                            focus: true
                            placeholderText: "ex. Câble HDMI 2m"
                            text: root.fields.title
                            onTextEdited: root.stock.setFormTitle(text)
                            onAccepted: root.save()
                        }
                    }
                }

                StockClassificationPickers {
                    Layout.fillWidth: true
                    choices: {
                        root.stock.revision
                        return root.stock.classificationChoices(root.fields.categoryIDs, root.fields.tagIDs)
                    }
                    captionSize: 11
                    categoryIDs: root.fields.categoryIDs
                    subCategoryIDs: root.fields.subCategoryIDs
                    tagIDs: root.fields.tagIDs
                    subTagIDs: root.fields.subTagIDs
                    onCategoriesEdited: (ids) => root.stock.setFormCategoryIDs(ids)
                    onSubCategoriesEdited: (ids) => root.stock.setFormSubCategoryIDs(ids)
                    onTagsEdited: (ids) => root.stock.setFormTagIDs(ids)
                    onSubTagsEdited: (ids) => root.stock.setFormSubTagIDs(ids)
                }

                // Quantity.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    AppSwitch {
                        id: tracksSwitch
                        objectName: "stockFormTracksQuantity"
                        text: "Suivre la quantité"
                        checked: root.fields.tracksQuantity
                        onToggled: root.stock.setFormTracksQuantity(checked)
                        font.pixelSize: 13
                    }
                    StockQuantityStepper {
                        objectName: "stockFormQuantity"
                        Layout.fillWidth: true
                        visible: root.fields.tracksQuantity
                        label: "Quantité restante : "
                        quantity: root.fields.quantity
                        onQuantityEdited: (value) => root.stock.setFormQuantity(value)
                    }
                }

                // Order link.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Text {
                        text: "URL de commande"
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: Appearance.secondaryTextColor
                    }
                    StockTextField {
                        objectName: "stockFormOrderField"
                        Layout.fillWidth: true
                        placeholderText: "https://…"
                        text: root.fields.orderURL
                        onTextEdited: root.stock.setFormOrderURL(text)
                    }
                }

                // Notes.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    StockNotesEditor {
                        objectName: "stockFormNotes"
                        Layout.fillWidth: true
                        caption: "Notes"
                        minimumHeight: 80
                        text: root.fields.notes
                        onEdited: (text) => root.stock.setFormNotes(text)
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Notes personnelles — ne s'affichent pas dans les documents liés à cette fiche."
                        font.pixelSize: 11
                        color: Appearance.secondaryTextColor
                        opacity: 0.7
                    }
                }

                // Characteristics.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: "Caractéristiques"
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: Appearance.secondaryTextColor
                        }
                        StockFooterButton {
                            objectName: "stockFormAddCharacteristic"
                            Layout.preferredWidth: 110
                            Layout.fillWidth: false
                            title: "Ajouter"
                            onClicked: root.stock.addFormCharacteristic()
                        }
                    }
                    EmptyStateNote {
                        Layout.fillWidth: true
                        visible: root.fields.characteristics.length === 0
                        text: "Aucune caractéristique."
                    }
                    LayoutRepeater {
                        model: root.fields.characteristics
                        delegate: StockCharacteristicRow {
                            required property stockCharacteristic modelData
                            required property int index
                            Layout.fillWidth: true
                            labelPlaceholder: "Libellé"
                            label: modelData.label
                            value: modelData.value
                            onLabelEdited: (text) => root.stock.setFormCharacteristicLabel(index, text)
                            onValueEdited: (text) => root.stock.setFormCharacteristicValue(index, text)
                            onRemoveRequested: root.stock.removeFormCharacteristic(index)
                        }
                    }
                }
                Item { implicitHeight: 4 }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            StockFooterButton {
                objectName: "stockFormSaveButton"
                Layout.preferredWidth: 200
                Layout.fillWidth: false
                title: root.editing ? "Enregistrer" : "Créer le produit"
                systemImage: root.editing ? "square.and.arrow.down" : "plus"
                isLoading: (!!root.stock && root.stock.isSaving) || (!!root.sheets && root.sheets.isSaving)
                onClicked: root.save()
            }
        }
    }
}
