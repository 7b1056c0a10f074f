import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The service form, for a new catalogue entry ("Ajouter un élément") or a
// stored one ("Modifier l'élément"). The sheet chain hands it the form.
FocusScope {
    id: root
    objectName: "serviceFormSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload: null
    readonly property ServiceForm form: payload

    implicitWidth: 620
    implicitHeight: 650

    // The name takes the keyboard when the sheet opens with a form.
    function focusFirstField() {
        if (root.form)
            titleField.field.forceActiveFocus()
    }
    onPayloadChanged: Qt.callLater(root.focusFirstField)
    Component.onCompleted: Qt.callLater(root.focusFirstField)

    component Caption: Text {
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Appearance.secondaryTextColor
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "serviceFormTitle"
                Layout.fillWidth: true
                text: root.form ? root.form.sheetTitle : ""
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                objectName: "serviceFormClose"
                implicitWidth: 28
                implicitHeight: 28
                onClicked: root.sheets.chain.requestClose(root.sheetKey)
            }
        }

        SheetScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                width: scroll.availableWidth - 12
                spacing: 18
                enabled: root.form !== null

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    Item {
                        objectName: "serviceIconTile"
                        implicitWidth: 64
                        implicitHeight: 64
                        ItemIcon {
                            anchors.fill: parent
                            side: 64
                            iconName: root.form ? root.form.iconName : ""
                        }
                        AbstractButton {
                            objectName: "serviceIconRemove"
                            visible: !!root.form && root.form.iconName.length > 0
                            x: parent.width - width - 22
                            y: parent.height - height + 2
                            implicitWidth: 18
                            implicitHeight: 18
                            focusPolicy: Qt.StrongFocus
                            hoverEnabled: true
                            Accessible.name: "Retirer l'icône"
                            ToolTip.visible: hovered
                            ToolTip.text: "Retirer l'icône"
                            Keys.onReturnPressed: clicked()
                            onClicked: root.form.iconName = ""
                            contentItem: Item {
                                Rectangle { anchors.centerIn: parent; width: 14; height: 14; radius: 7; color: "white" }
                                SymbolIcon { anchors.centerIn: parent; symbol: "xmark.circle.fill"; size: 18; color: Appearance.systemRed }
                            }
                            background: DropdownFocusFrame { shown: parent.visualFocus; cornerRadius: 9 }
                        }
                        AbstractButton {
                            id: chooseIcon
                            objectName: "serviceIconChoose"
                            x: parent.width - width + 2
                            y: parent.height - height + 2
                            implicitWidth: 20
                            implicitHeight: 20
                            focusPolicy: Qt.StrongFocus
                            hoverEnabled: true
                            Accessible.name: "Choisir une icône ou une image"
                            ToolTip.visible: hovered
                            ToolTip.text: "Choisir une icône ou une image"
                            Keys.onReturnPressed: clicked()
                            onClicked: iconPicker.open()
                            background: Rectangle {
                                radius: 10
                                color: Appearance.accentColor
                                border.width: chooseIcon.visualFocus ? 2 : 0
                                border.color: Appearance.primaryTextColor
                            }
                            contentItem: Item {
                                SymbolIcon { anchors.centerIn: parent; symbol: "chevron.down"; size: 10; color: "white" }
                            }
                        }
                    }
                    LabelledField {
                        id: titleField
                        objectName: "serviceTitleField"
                        caption: "Désignation"
                        placeholder: "ex. Création de site web"
                        text: root.form ? root.form.title : ""
                        onEdited: (text) => root.form.title = text
                        onAccepted: root.form.save()
                    }
                }

                NotesField {
                    objectName: "serviceDescription"
                    caption: "Description"
                    minimumHeight: 100
                    text: root.form ? root.form.description : ""
                    onEdited: (text) => root.form.description = text
                }

                LabelledField {
                    objectName: "servicePriceField"
                    caption: "Prix unitaire HT"
                    placeholder: "0,00"
                    text: root.form ? root.form.priceTTC : ""
                    refusal: root.form ? root.form.priceRefusal : ""
                    onEdited: (text) => root.form.priceTTC = text
                    trailing: Text {
                        text: "€"
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: Appearance.primaryTextColor
                        opacity: 0.7
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Caption { text: "Type de prestation" }
                    PlainComboBox {
                        id: typeBox
                        objectName: "servicePrestationType"
                        Layout.fillWidth: true
                        model: root.form ? root.form.prestationTypes : []
                        currentIndex: root.form ? root.form.prestationTypes.indexOf(root.form.prestationType) : -1
                        onActivated: (index) => root.form.prestationType = root.form.prestationTypes[index]
                        background: Rectangle {
                            radius: 10
                            color: Appearance.subtleFill
                            border.width: typeBox.visualFocus ? 2 : 0
                            border.color: Appearance.accentColor
                        }
                        contentItem: Text {
                            leftPadding: 10
                            text: typeBox.displayText
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            color: Appearance.primaryTextColor
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                    }
                    Text {
                        text: "Utilisé pour le pré-remplissage URSSAF"
                        font.pixelSize: 10
                        color: Appearance.secondaryTextColor
                        opacity: 0.7
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Caption { text: "Tags" }
                    DropdownMultiSelect {
                        objectName: "serviceTagsDropdown"
                        Layout.fillWidth: true
                        enabled: !!root.form && root.form.tagItems.length > 0
                        items: root.form ? root.form.tagItems.map(t => ({ id: t.id, title: t.name, colorOption: t.colorOption })) : []
                        placeholder: !!root.form && root.form.tagItems.length > 0 ? "Sélectionner des tags…" : "Aucun tag créé"
                        selection: root.form ? root.form.selectedTagIDs : []
                        onEdited: (ids) => root.form.selectedTagIDs = ids
                    }
                    TagQuickAdd {
                        id: quickTag
                        Layout.fillWidth: true
                        tags: root.form ? root.form.tagItems : []
                        onTagsEdited: (tags) => root.form.addServiceTags(tags)
                        Component.onCompleted: quickTag.quickTag.newColor = "green"
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 4
                    spacing: 4
                    NotesField {
                        objectName: "serviceNotes"
                        caption: "Notes"
                        minimumHeight: 80
                        text: root.form ? root.form.notes : ""
                        onEdited: (text) => root.form.notes = text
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
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            FocusGlassButton {
                objectName: "serviceFormSave"
                Layout.preferredWidth: 210
                Layout.fillWidth: false
                title: !!root.form && root.form.isEditing ? "Enregistrer" : "Créer l'élément"
                systemImage: !!root.form && root.form.isEditing ? "square.and.arrow.down" : "plus"
                isLoading: (!!root.form && root.form.isSaving) || (!!root.sheets && root.sheets.isSaving)
                onClicked: root.form.save()
            }
        }
    }

    SymbolIconPicker {
        id: iconPicker
        selectedIconName: root.form ? root.form.iconName : ""
        onIconChosen: (name) => root.form.iconName = name
        onSelectFile: iconPicker.close()
    }
}
