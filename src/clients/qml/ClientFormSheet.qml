import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The client form, for a new client ("Ajouter un client") or a stored one
// ("Modifier le client"). The sheet chain hands it the form as its payload.
FocusScope {
    id: root
    objectName: "clientFormSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload: null
    readonly property ClientForm form: payload
    readonly property string sectionKey: "clients"

    implicitWidth: 620
    implicitHeight: 650

    function save() { return root.form ? root.form.save() : false }
    // The first field takes the keyboard when the sheet opens with a form.
    function focusFirstField() {
        if (root.form)
            (root.form.isBusiness ? companyField : firstNameField).field.forceActiveFocus()
    }
    onPayloadChanged: Qt.callLater(root.focusFirstField)
    Component.onCompleted: Qt.callLater(root.focusFirstField)
    function close() { if (root.sheets) root.sheets.chain.requestClose(root.sheetKey) }


    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "clientFormTitle"
                Layout.fillWidth: true
                text: root.form ? root.form.title : ""
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                objectName: "clientFormClose"
                implicitWidth: 28
                implicitHeight: 28
                onClicked: root.close()
            }
        }

        SheetScrollView {
            id: scroll
            objectName: "clientFormScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                id: body
                width: scroll.availableWidth - 12
                spacing: 18
                enabled: root.form !== null

                RowLayout {
                    spacing: 16
                    Item {
                        objectName: "clientPhotoControl"
                        implicitWidth: 64
                        implicitHeight: 64
                        AbstractButton {
                            id: photoButton
                            objectName: "clientPhotoButton"
                            anchors.fill: parent
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: "Choisir une photo"
                            ToolTip.visible: hovered
                            ToolTip.text: "Choisir une photo"
                            hoverEnabled: true
                            Keys.onReturnPressed: clicked()
                            onClicked: root.form.choosePhotoFile()
                            contentItem: ClientAvatar { side: 64; photoUrl: root.form ? root.form.photoURL : "" }
                            background: Rectangle {
                                radius: 32
                                color: "transparent"
                                border.width: photoButton.visualFocus ? 2 : 0
                                border.color: Appearance.accentColor
                                anchors.margins: -3
                            }
                        }
                        AbstractButton {
                            objectName: "clientPhotoRemove"
                            visible: !!root.form && root.form.photoURL.toString().length > 0
                            x: parent.width - width - 22
                            y: parent.height - height + 2
                            implicitWidth: 18
                            implicitHeight: 18
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: "Supprimer la photo"
                            ToolTip.visible: hovered
                            ToolTip.text: "Supprimer la photo"
                            hoverEnabled: true
                            Keys.onReturnPressed: clicked()
                            onClicked: root.form.removeClientPhoto()
                            contentItem: Item {
                                Rectangle { anchors.centerIn: parent; width: 14; height: 14; radius: 7; color: "white" }
                                SymbolIcon { anchors.centerIn: parent; symbol: "xmark.circle.fill"; size: 18; color: Appearance.systemRed }
                            }
                            background: DropdownFocusFrame { shown: parent.visualFocus; cornerRadius: 9 }
                        }
                        Rectangle {
                            x: parent.width - width + 2
                            y: parent.height - height + 2
                            width: 20
                            height: 20
                            radius: 10
                            color: Qt.rgba(0, 0, 0, 0.55)
                            SymbolIcon { anchors.centerIn: parent; symbol: "camera.fill"; size: 10; color: "white" }
                        }
                    }
                    ColumnLayout {
                        spacing: 6
                        Text {
                            text: "Type de client"
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: Appearance.secondaryTextColor
                        }
                        KindPicker {
                            objectName: "clientKindPicker"
                            options: ["Particulier", "Professionnel"]
                            current: root.form ? root.form.kind : ""
                            onChosen: (option) => root.form.kind = option
                        }
                    }
                }

                RowLayout {
                    visible: !!root.form && !root.form.isBusiness
                    Layout.fillWidth: true
                    spacing: 12
                    LabelledField {
                        id: firstNameField
                        objectName: "clientFirstName"
                        caption: "Prénom"
                        placeholder: "Prénom"
                        text: root.form ? root.form.firstName : ""
                        onEdited: (text) => root.form.firstName = text
                        onAccepted: root.form.save()
                    }
                    LabelledField {
                        objectName: "clientLastName"
                        caption: "Nom"
                        placeholder: "Nom"
                        text: root.form ? root.form.lastName : ""
                        onEdited: (text) => root.form.lastName = text
                    }
                }
                LabelledField {
                    id: companyField
                    objectName: "clientCompany"
                    visible: !!root.form && root.form.isBusiness
                    caption: "Nom de l’entreprise"
                    placeholder: "ex. Studio Lumière"
                    text: root.form ? root.form.company : ""
                    onEdited: (text) => root.form.company = text
                    onAccepted: root.form.save()
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    LabelledField {
                        objectName: "clientEmail"
                        caption: "Email"
                        placeholder: "contact@exemple.fr"
                        text: root.form ? root.form.email : ""
                        onEdited: (text) => root.form.email = text
                    }
                    LabelledField {
                        objectName: "clientPhone"
                        caption: "Téléphone"
                        placeholder: "+33 6 00 00 00 00"
                        text: root.form ? root.form.phone : ""
                        onEdited: (text) => root.form.phone = text
                    }
                }
                LabelledField {
                    objectName: "clientAddress1"
                    caption: "Adresse (ligne 1)"
                    placeholder: "Numéro, rue…"
                    text: root.form ? root.form.addressLine1 : ""
                    onEdited: (text) => root.form.addressLine1 = text
                }
                LabelledField {
                    objectName: "clientAddress2"
                    caption: "Adresse (ligne 2)"
                    placeholder: "Code postal, ville, pays"
                    text: root.form ? root.form.addressLine2 : ""
                    onEdited: (text) => root.form.addressLine2 = text
                }
                LabelledField {
                    objectName: "clientSiret"
                    visible: !!root.form && root.form.isBusiness
                    caption: "SIRET"
                    placeholder: "123 456 789 00012"
                    text: root.form ? root.form.siret : ""
                    onEdited: (text) => root.form.siret = text
                }
                Loader {
                    Layout.fillWidth: true
                    active: root.form !== null && root.form.isBusiness
                    visible: active
                    sourceComponent: CompanyContactsEditor { form: root.form }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Text {
                        text: "Tags"
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: Appearance.secondaryTextColor
                    }
                    DropdownMultiSelect {
                        objectName: "clientTagsDropdown"
                        Layout.fillWidth: true
                        enabled: !!root.form && root.form.tagItems.length > 0
                        items: root.form ? root.form.tagItems.map(t => ({ id: t.id, title: t.name, colorOption: t.colorOption })) : []
                        placeholder: !!root.form && root.form.tagItems.length > 0 ? "Sélectionner des tags…" : "Aucun tag créé"
                        selection: root.form ? root.form.selectedTagIDs : []
                        onEdited: (ids) => root.form.selectedTagIDs = ids
                    }
                    TagQuickAdd {
                        id: quickTag
                        objectName: "clientTagQuickAdd"
                        Layout.fillWidth: true
                        tags: root.form ? root.form.tagItems : []
                        onTagsEdited: (tags) => root.form.addClientTags(tags)
                        Component.onCompleted: quickTag.quickTag.newColor = "pink"
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 4
                    spacing: 4
                    NotesField {
                        objectName: "clientNotes"
                        caption: "Notes"
                        minimumHeight: 80
                        text: root.form ? root.form.notes : ""
                        onEdited: (text) => root.form.notes = text
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Notes personnelles — ne s’affichent pas dans les documents liés à cette fiche."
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
                objectName: "clientFormSave"
                Layout.preferredWidth: 180
                Layout.fillWidth: false
                title: !!root.form && root.form.isEditing ? "Enregistrer" : "Créer le client"
                systemImage: !!root.form && root.form.isEditing ? "square.and.arrow.down" : "plus"
                isLoading: (!!root.form && root.form.isSaving) || (!!root.sheets && root.sheets.isSaving)
                onClicked: root.form.save()
            }
        }
    }
}
