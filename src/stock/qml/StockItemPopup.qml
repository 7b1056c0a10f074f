import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The sheet of one stock item, also its editor in place: the visual, name and
// level with the close button; the actions of the mode ("Modifier",
// "Commande", delete; or "Annuler", "Enregistrer"); then six sections of which
// at most one is open.
FocusScope {
    id: root
    objectName: "stockItemPopup"
    property SheetsState sheets: null
    property string sheetKey: ""
    readonly property StockState stock: sheets ? sheets.chain.sheetOwner("stockPopup") as StockState : null
    readonly property stockPopupItem shown: { stock ? stock.popupRevision : 0; return stock ? stock.popupShown() : noItem }
    property stockPopupItem noItem
    readonly property bool isEditing: stock ? stock.popupIsEditing : false

    implicitWidth: 640 + 56
    implicitHeight: 680 + 56

    Keys.onEscapePressed: (event) => {
        if (root.stock)
            root.stock.requestClosePopup()
        event.accepted = true
    }

    Rectangle {
        objectName: "stockPopupCard"
        anchors.fill: parent
        anchors.margins: 28
        radius: 24
        color: Appearance.panelSurfaceColor

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 24
            spacing: 0

            // Header.
            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: 14
                spacing: 14
                StockVisualEditor {
                    objectName: "stockPopupVisual"
                    Layout.alignment: Qt.AlignTop
                    side: 70
                    editing: root.isEditing
                    store: root.stock ? root.stock.store : null
                    photoURL: root.shown.photoURL
                    iconName: root.shown.iconName
                    hasVisual: root.shown.hasVisual
                    onRemoveRequested: root.stock.removePopupVisual()
                    onIconChosen: (name) => root.stock.choosePopupIcon(name)
                    onPhotoChosen: (url) => root.stock.setPopupPhoto(url)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 6
                    Text {
                        objectName: "stockPopupTitle"
                        Layout.fillWidth: true
                        text: root.shown.title
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: 22
                        font.weight: Font.Bold
                        color: Appearance.primaryTextColor
                    }
                    Text {
                        objectName: "stockPopupLevel"
                        text: root.stock ? root.stock.popupLevel.label : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: root.stock ? root.stock.popupLevel.color : "transparent"
                    }
                }
                SheetCloseButton {
                    objectName: "stockPopupCloseButton"
                    Layout.alignment: Qt.AlignTop
                    onClicked: root.stock.requestClosePopup()
                }
            }

            // Actions.
            RowLayout {
                objectName: "stockPopupActions"
                Layout.fillWidth: true
                Layout.bottomMargin: 18
                spacing: 10
                StockActionButton {
                    objectName: "stockPopupEdit"
                    visible: !root.isEditing
                    focus: true
                    text: "Modifier"
                    symbol: "pencil"
                    onClicked: root.stock.editPopup()
                }
                StockActionButton {
                    objectName: "stockPopupOrder"
                    visible: !root.isEditing && root.shown.orderURL.length > 0
                    text: "Commande"
                    symbol: "cart"
                    onClicked: root.stock.openOrderURL(root.shown.orderURL)
                }
                StockActionButton {
                    objectName: "stockPopupDelete"
                    visible: !root.isEditing
                    iconOnly: true
                    text: "Supprimer"
                    symbol: "trash"
                    onClicked: root.stock.deletePopupItem()
                }
                StockActionButton {
                    objectName: "stockPopupCancel"
                    visible: root.isEditing
                    text: "Annuler"
                    symbol: "xmark"
                    onClicked: root.stock.cancelPopupEdit()
                }
                StockActionButton {
                    objectName: "stockPopupSave"
                    visible: root.isEditing
                    enabled: !(root.stock && root.stock.isSaving) && !(root.sheets && root.sheets.isSaving)
                    text: "Enregistrer"
                    symbol: "checkmark"
                    onClicked: root.stock.savePopupDraft()
                }
                Item { Layout.fillWidth: true }
            }

            // Body.
            SheetScrollView {
                id: scroll
                objectName: "stockPopupScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                ColumnLayout {
                    width: scroll.availableWidth - 12
                    spacing: 16
                    LayoutRepeater {
                        model: root.stock ? root.stock.popupSections() : []
                        delegate: ColumnLayout {
                            id: section
                            required property stockPopupSection modelData
                            readonly property bool isOpen: root.stock && root.stock.popupOpenSection === modelData.key
                            // A body is made at its section's first opening, then kept.
                            property bool wasOpened: false
                            onIsOpenChanged: if (isOpen) wasOpened = true
                            Component.onCompleted: wasOpened = isOpen
                            objectName: "stockPopupSection_" + modelData.key
                            Layout.fillWidth: true
                            spacing: isOpen ? 12 : 0
                            AbstractButton {
                                id: header
                                objectName: "stockPopupSectionHeader"
                                Layout.fillWidth: true
                                focusPolicy: Qt.StrongFocus
                                text: section.modelData.title
                                Accessible.name: text
                                Keys.onReturnPressed: clicked()
                                onClicked: root.stock.togglePopupSection(section.modelData.key)
                                implicitHeight: headerRow.implicitHeight + 28
                                background: Rectangle {
                                    radius: 18
                                    color: Appearance.subtleFill
                                    DropdownFocusFrame { shown: header.visualFocus; cornerRadius: 18 }
                                }
                                contentItem: Item {
                                    DetailSectionHeader {
                                        id: headerRow
                                        anchors.fill: parent
                                        anchors.margins: 14
                                        spacing: 10
                                        symbol: section.modelData.symbol
                                        title: section.modelData.title
                                        isExpanded: section.isOpen
                                    }
                                }
                            }
                            AccordionBodyView {
                                Layout.fillWidth: true
                                isExpanded: section.isOpen
                                Loader {
                                    width: parent.width
                                    active: section.isOpen || section.wasOpened
                                    sourceComponent: {
                                        switch (section.modelData.key) {
                                        case "general": return generalSection
                                        case "photo": return visualSection
                                        case "tags": return classificationSection
                                        case "characteristics": return characteristicsSection
                                        case "order": return orderSection
                                        default: return notesSection
                                        }
                                    }
                                }
                            }
                        }
                    }
                    Item { implicitHeight: 8 }
                }
            }
        }
    }

    Component {
        id: generalSection
        ColumnLayout {
            spacing: root.isEditing ? 12 : 10
            DetailInfoRow { Layout.fillWidth: true; visible: !root.isEditing; label: "Nom"; value: root.shown.title }
            DetailInfoRow {
                objectName: "stockPopupQuantityRow"
                Layout.fillWidth: true
                visible: !root.isEditing
                label: "Quantité"
                value: String(root.shown.quantity)
            }
            DetailInfoRow {
                Layout.fillWidth: true
                visible: !root.isEditing
                label: "Catégories"
                value: root.shown.categoryNames.length > 0 ? root.shown.categoryNames.join(", ") : "Aucune"
            }
            // The fields of the editor, made when it opens.
            Loader {
                Layout.fillWidth: true
                visible: root.isEditing
                active: root.isEditing
                sourceComponent: ColumnLayout {
                    spacing: 12
                    StockTextField {
                        objectName: "stockPopupNameField"
                        Layout.fillWidth: true
                        placeholderText: "Nom du produit"
                        text: root.shown.title
                        onTextEdited: root.stock.setPopupTitle(text)
                    }
                    StockQuantityStepper {
                        objectName: "stockPopupQuantity"
                        Layout.fillWidth: true
                        label: "Quantité : "
                        quantity: root.shown.quantity
                        onQuantityEdited: (value) => root.stock.setPopupQuantity(value)
                    }
                    StockClassificationPickers {
                        Layout.fillWidth: true
                        choices: {
                            root.stock.revision
                            return root.stock.classificationChoices(root.shown.categoryIDs, root.shown.tagIDs)
                        }
                        categoriesOnly: true
                        categoryIDs: root.shown.categoryIDs
                        onCategoriesEdited: (ids) => root.stock.setPopupCategoryIDs(ids)
                    }
                }
            }
        }
    }

    Component {
        id: visualSection
        RowLayout {
            spacing: 14
            Text {
                visible: !root.shown.hasVisual
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: root.isEditing ? "Aucun visuel — utilisez la flèche ↘ sur l'image en haut pour en ajouter." : "Aucun visuel"
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Appearance.secondaryTextColor
            }
            ItemImageOrIcon {
                visible: root.shown.hasVisual
                side: 80
                imageUrl: root.shown.photoURL
                iconName: root.shown.iconName
                fallbackSymbol: "shippingbox"
            }
            Text {
                visible: root.isEditing && root.shown.hasVisual
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "Pour modifier le visuel, utilisez la flèche ↘ sur l'image en haut du popup."
                font.pixelSize: 11
                color: Appearance.secondaryTextColor
            }
        }
    }

    Component {
        id: classificationSection
        ColumnLayout {
            spacing: 12
            Text {
                objectName: "stockPopupCategoryLine"
                visible: !root.isEditing && root.shown.categoryNames.length > 0
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: root.shown.categoryNames.join(", ")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Appearance.primaryTextColor
            }
            Text {
                visible: !root.isEditing && root.shown.tags.length === 0
                text: "Aucun tag"
                font.pixelSize: 14
                color: Appearance.secondaryTextColor
            }
            TagChipsRow {
                Layout.fillWidth: true
                visible: !root.isEditing && root.shown.tags.length > 0
                tags: root.shown.tags
                availableWidth: width
            }
            StockClassificationPickers {
                Layout.fillWidth: true
                visible: root.isEditing
                choices: {
                    root.stock.revision
                    return root.stock.classificationChoices(root.shown.categoryIDs, root.shown.tagIDs)
                }
                showsSubTags: false
                captionSize: 13
                categoryIDs: root.shown.categoryIDs
                subCategoryIDs: root.shown.subCategoryIDs
                tagIDs: root.shown.tagIDs
                onCategoriesEdited: (ids) => root.stock.setPopupCategoryIDs(ids)
                onSubCategoriesEdited: (ids) => root.stock.setPopupSubCategoryIDs(ids)
                onTagsEdited: (ids) => root.stock.setPopupTagIDs(ids)
            }
        }
    }

    Component {
        id: characteristicsSection
        ColumnLayout {
            spacing: root.isEditing ? 10 : 8
            Text {
                visible: !root.isEditing && root.shown.characteristics.length === 0
                text: "Aucune caractéristique"
                font.pixelSize: 14
                color: Appearance.secondaryTextColor
            }
            LayoutRepeater {
                model: root.isEditing ? [] : root.shown.characteristics
                delegate: DetailInfoRow {
                    required property stockCharacteristic modelData
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                }
            }
            LayoutRepeater {
                model: root.isEditing ? root.shown.characteristics : []
                delegate: StockCharacteristicRow {
                    required property stockCharacteristic modelData
                    required property int index
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                    onLabelEdited: (text) => root.stock.setPopupCharacteristicLabel(index, text)
                    onValueEdited: (text) => root.stock.setPopupCharacteristicValue(index, text)
                    onRemoveRequested: root.stock.removePopupCharacteristic(index)
                }
            }
            StockActionButton {
                objectName: "stockPopupAddCharacteristic"
                visible: root.isEditing
                text: "Ajouter"
                onClicked: root.stock.addPopupCharacteristic()
            }
        }
    }

    Component {
        id: orderSection
        ColumnLayout {
            Text {
                visible: !root.isEditing
                Layout.fillWidth: true
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 3
                elide: Text.ElideRight
                text: root.shown.orderURL.length > 0 ? root.shown.orderURL : "Aucun lien de commande"
                textFormat: Text.PlainText
                font.pixelSize: root.shown.orderURL.length > 0 ? 13 : 14
                color: Appearance.secondaryTextColor
            }
            StockTextField {
                objectName: "stockPopupOrderField"
                Layout.fillWidth: true
                visible: root.isEditing
                placeholderText: "URL de commande"
                text: root.shown.orderURL
                onTextEdited: root.stock.setPopupOrderURL(text)
            }
        }
    }

    Component {
        id: notesSection
        ColumnLayout {
            spacing: root.isEditing ? 6 : 8
            NotesDisplayCard {
                Layout.fillWidth: true
                visible: !root.isEditing
                title: "Notes"
                notes: root.shown.notes
            }
            StockNotesEditor {
                Layout.fillWidth: true
                visible: root.isEditing
                caption: "Notes"
                captionSize: 12
                minimumHeight: 120
                text: root.shown.notes
                onEdited: (text) => root.stock.setPopupNotes(text)
            }
            Text {
                visible: root.isEditing
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "Notes personnelles — ne s'affichent pas dans les documents liés à cette fiche."
                font.pixelSize: 11
                color: Appearance.secondaryTextColor
            }
        }
    }
}
