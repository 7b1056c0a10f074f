import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The project form: visual and name, information, start date, category,
// client, files, working-file shortcuts, tags and notes, then the footer.
FocusScope {
    id: sheet
    objectName: "projectFormSheet"
    property SheetsState sheets
    property string sheetKey
    property bool editing
    property var payload
    readonly property ProjectsState projects: payload as ProjectsState
    readonly property ProjectFormState form: projects ? projects.form : null
    implicitWidth: 640
    implicitHeight: 680

    function save() { return sheet.form.save() }
    onSheetKeyChanged: {
        if (sheets && sheetKey !== "")
            sheets.unsavedChanges.settingsDirty = false
    }

    // The pictures or the other files attached in the form.
    component AttachmentGroup: ColumnLayout {
        id: group
        required property string title
        required property var rows
        property ProjectsState projects
        Layout.fillWidth: true
        visible: rows.length > 0
        spacing: 10
        Text { text: group.title; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: Appearance.primaryTextColor }
        LayoutRepeater {
            model: group.rows.slice(0, groupNote.limit)
            ProjectAttachmentRow {
                required property projectAttachment modelData
                Layout.fillWidth: true
                attachment: modelData
                removable: true
                onOpenRequested: group.projects.openAttachment(modelData.url)
                onSaveRequested: group.projects.saveAttachmentCopy(modelData.url)
                onRemoveRequested: group.projects.form.removeAttachment(modelData.id)
            }
        }
        LeftOutNote {
            id: groupNote
            objectName: "attachmentsLeftOutNote"
            total: group.rows.length
            offersMore: true
            sentence: (shown, all) => "Seuls les " + shown + " premiers fichiers sont affichés sur " + all + "."
        }
    }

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
                text: sheet.editing ? "Modifier l'activité" : "Ajouter une activité"
                textFormat: Text.PlainText
                font.pixelSize: 24; font.bold: true
                color: Appearance.primaryTextColor
            }
            Item { Layout.fillWidth: true }
            SheetCloseButton { onClicked: sheet.sheets.chain.requestClose(sheet.sheetKey) }
        }

        SheetScrollView {
            id: scroll
            objectName: "projectFormScroll"
            focus: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: scroll.availableWidth - 12
                spacing: 18

                // Visual and name.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    Item {
                        implicitWidth: 64; implicitHeight: 64
                        ItemImageOrIcon {
                            anchors.fill: parent
                            imageUrl: sheet.form ? sheet.form.photoURL : ""
                            iconName: sheet.form ? sheet.form.iconName : ""
                            fallbackSymbol: "briefcase"
                            side: 64
                        }
                        AbstractButton {
                            id: removeVisual
                            objectName: "removeVisualButton"
                            visible: sheet.form && (sheet.form.iconName !== "" || sheet.form.photoURL.toString() !== "")
                            x: parent.width - 18 - 22; y: parent.height - 18 + 2
                            width: 18; height: 18
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: "Retirer le visuel"
                            ToolTip.visible: hovered; ToolTip.text: "Retirer le visuel"
                            hoverEnabled: true
                            onClicked: sheet.form.removeVisual()
                            background: Rectangle { radius: 9; color: "white"; border.width: removeVisual.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
                            contentItem: Item { SymbolIcon { anchors.centerIn: parent; symbol: "xmark.circle.fill"; size: 18; color: Appearance.systemRed } }
                        }
                        AbstractButton {
                            id: pickVisual
                            objectName: "pickVisualButton"
                            x: parent.width - 20 + 2; y: parent.height - 20 + 2
                            width: 20; height: 20
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: "Choisir une icône ou une image"
                            ToolTip.visible: hovered; ToolTip.text: "Choisir une icône ou une image"
                            hoverEnabled: true
                            onClicked: symbolPicker.open()
                            background: Rectangle { radius: 10; color: Appearance.accentColor; border.width: pickVisual.visualFocus ? 2 : 0; border.color: Appearance.primaryTextColor }
                            contentItem: Item { SymbolIcon { anchors.centerIn: parent; symbol: "chevron.down"; size: 8; color: "white" } }
                        }
                        SymbolIconPicker {
                            id: symbolPicker
                            selectedIconName: sheet.form ? sheet.form.iconName : ""
                            onIconChosen: (name) => sheet.form.iconName = name
                            onSelectFile: (url) => { sheet.form.importPhoto(url); symbolPicker.close() }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Caption { text: "Nom de l'activité" }
                        ProjectTextField {
                            id: nameField
                            objectName: "projectNameField"
                            focus: true
                            Layout.fillWidth: true
                            placeholderText: "ex. Site vitrine client"
                            text: sheet.form ? sheet.form.title : ""
                            onTextEdited: sheet.form.title = text
                            onAccepted: sheet.save()
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Caption { text: "Informations" }
                    ProjectTextField {
                        id: infoField
                        objectName: "projectInfoField"
                        Layout.fillWidth: true
                        placeholderText: "Détails, référence…"
                        text: sheet.form ? sheet.form.info : ""
                        onTextEdited: sheet.form.info = text
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    RowLayout {
                        spacing: 10
                        AppSwitch {
                            objectName: "startDateSwitch"
                            // Return turns it as the space bar does.
                            Keys.onReturnPressed: { toggle(); toggled() }
                            Accessible.name: "Date de début"
                            checked: sheet.form ? sheet.form.hasStartDate : false
                            onToggled: sheet.form.hasStartDate = checked
                        }
                        Column {
                            spacing: 2
                            Caption { text: "Date de début" }
                            Text {
                                text: "Sert de repère pour les badges de suivi selon le statut de l'activité."
                                font.pixelSize: 10
                                color: Qt.alpha(Appearance.secondaryTextColor, 0.75)
                            }
                        }
                    }
                    DatePickerField {
                        objectName: "startDateField"
                        visible: sheet.form && sheet.form.hasStartDate
                        value: sheet.form ? sheet.form.startDate : new Date()
                        onPicked: (year, month, day) => sheet.form.setStartDay(year, month, day)
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Caption { text: "Catégorie" }
                    ProjectSegmented {
                        objectName: "projectTypeChoice"
                        options: sheet.form ? [{ label: sheet.form.clientTypeLabel, value: "Client" },
                                               { label: sheet.form.personalTypeLabel, value: "Personnel" }] : []
                        current: sheet.form ? sheet.form.type : ""
                        onChosen: (value) => sheet.form.type = value
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: sheet.form && sheet.form.type !== "Personnel"
                    spacing: 6
                    Caption { text: "Client" }
                    Text { text: "Ce client sera lié à l'historique de l'activité"; font.pixelSize: 10; color: Qt.alpha(Appearance.secondaryTextColor, 0.7) }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        ClientPickerField {
                            objectName: "projectClientPicker"
                            Layout.fillWidth: true
                            fieldHeight: 36
                            cornerRadius: 10
                            sheets: sheet.sheets
                            sheetKey: sheet.sheetKey
                            selectedClientID: sheet.form ? sheet.form.linkedClientID : ""
                            onPicked: (clientID) => sheet.form.linkedClientID = clientID
                        }
                        ProjectRowIconButton {
                            objectName: "quickAddClientButton"
                            symbol: "person.badge.plus"
                            symbolColor: Qt.rgba(0.22, 0.52, 1.0, 1)
                            title: "Créer un nouveau client"
                            onClicked: sheet.form.quickAddClient(sheet.sheetKey)
                        }
                    }
                }

                // Attached files; files dropped on the section are attached too.
                ColumnLayout {
                    id: filesSection
                    Layout.fillWidth: true
                    spacing: 12
                    property bool dropTargeted: dropArea.containsDrag
                    DropArea {
                        id: dropArea
                        Layout.fillWidth: true
                        Layout.preferredHeight: filesColumn.implicitHeight + (filesSection.dropTargeted ? 16 : 0)
                        onEntered: (drag) => drag.accepted = drag.hasUrls
                        onDropped: (drop) => { if (drop.hasUrls) { sheet.form.importAttachments(drop.urls); drop.accept() } }
                        Rectangle {
                            anchors.fill: parent
                            radius: 16
                            color: "transparent"
                            border.width: 2
                            border.color: Qt.alpha(Appearance.accentColor, filesSection.dropTargeted ? 0.8 : 0)
                        }
                        ColumnLayout {
                            id: filesColumn
                            anchors.fill: parent
                            anchors.margins: filesSection.dropTargeted ? 8 : 0
                            spacing: 12
                            RowLayout {
                                Layout.fillWidth: true
                                Text { text: "Fichiers de l'activité"; font.pixelSize: 15; font.bold: true; color: Appearance.primaryTextColor }
                                Item { Layout.fillWidth: true }
                                GlassButton {
                                    objectName: "addAttachmentsButton"
                                    Layout.fillWidth: false
                                    Layout.preferredWidth: 180
                                    title: "Ajouter des fichiers"
                                    onClicked: sheet.form.chooseAttachmentFiles()
                                }
                            }
                            EmptyStateNote {
                                Layout.fillWidth: true
                                visible: sheet.form && sheet.form.attachments.length === 0
                                text: filesSection.dropTargeted ? "Relâche pour ajouter les fichiers…"
                                      : "Aucun fichier ajouté. Glissez-déposez des fichiers ici ou utilisez le bouton Ajouter."
                            }
                            AttachmentGroup { projects: sheet.projects; title: "Visuels"; rows: sheet.form ? sheet.form.visualAttachments : [] }
                            AttachmentGroup { projects: sheet.projects; title: "Documents"; rows: sheet.form ? sheet.form.documentAttachments : [] }
                        }
                    }
                }

                // Working-file shortcuts.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        Text { text: "Chemins de fichiers"; font.pixelSize: 13; font.bold: true; color: Appearance.primaryTextColor }
                        Item { Layout.fillWidth: true }
                        ProjectActionButton {
                            objectName: "openFilePathForm"
                            symbol: "plus"
                            title: "Ajouter"
                            enabled: sheet.form && !sheet.form.showAddFilePathInline
                            onClicked: sheet.form.resetFilePathInlineForm(true)
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        visible: sheet.form && sheet.form.showAddFilePathInline
                        implicitHeight: inline.implicitHeight + 24
                        radius: 12
                        color: Appearance.subtleFill
                        ColumnLayout {
                            id: inline
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 10
                            RowLayout {
                                spacing: 10
                                ProjectTextField {
                                    objectName: "filePathNameField"
                                    Layout.fillWidth: true
                                    placeholderText: "Nom (ex. Dossier Photoshop)"
                                    text: sheet.form ? sheet.form.filePathFormName : ""
                                    onTextEdited: sheet.form.filePathFormName = text
                                }
                                ProjectComboBox {
                                    objectName: "filePathTypeBox"
                                    Layout.preferredWidth: 160
                                    model: [{ name: "Dossier" }, { name: "Fichier" }]
                                    textRole: "name"
                                    currentIndex: sheet.form && sheet.form.filePathFormType === "Fichier" ? 1 : 0
                                    onActivated: (index) => sheet.form.filePathFormType = model[index].name
                                }
                            }
                            RowLayout {
                                spacing: 8
                                ProjectTextField {
                                    objectName: "filePathPathField"
                                    Layout.fillWidth: true
                                    placeholderText: "Chemin du fichier ou dossier"
                                    text: sheet.form ? sheet.form.filePathFormPath : ""
                                    onTextEdited: sheet.form.filePathFormPath = text
                                }
                                ProjectActionButton { symbol: "doc"; title: "Fichier…"; onClicked: sheet.form.browseFilePath(false) }
                                ProjectActionButton { symbol: "folder.fill"; title: "Dossier…"; onClicked: sheet.form.browseFilePath(true) }
                            }
                            RowLayout {
                                ProjectActionButton { symbol: "xmark"; title: "Annuler"; onClicked: sheet.form.resetFilePathInlineForm(false) }
                                Item { Layout.fillWidth: true }
                                ProjectActionButton {
                                    objectName: "addFilePathButton"
                                    symbol: "plus"
                                    title: "Ajouter"
                                    opacity: enabled ? 1 : 0.45
                                    enabled: sheet.form && sheet.form.canAddFilePath
                                    onClicked: sheet.form.addFilePath()
                                }
                            }
                        }
                    }
                    LayoutRepeater {
                        model: sheet.form ? sheet.form.filePaths.slice(0, pathsNote.limit) : []
                        Rectangle {
                            id: pathRow
                            required property projectFilePath modelData
                            Layout.fillWidth: true
                            implicitHeight: pathLayout.implicitHeight + 16
                            radius: 10
                            color: Appearance.panelSurfaceColor
                            RowLayout {
                                id: pathLayout
                                anchors.fill: parent
                                anchors.leftMargin: 10; anchors.rightMargin: 10
                                spacing: 10
                                SymbolIcon { Layout.preferredWidth: 22; symbol: pathRow.modelData.isFile ? "doc.fill" : "folder.fill"; size: 14; color: Appearance.accentColor }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text { Layout.fillWidth: true; elide: Text.ElideRight; text: pathRow.modelData.name; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.Medium; color: Appearance.primaryTextColor }
                                    Text { text: pathRow.modelData.typeLabel; textFormat: Text.PlainText; font.pixelSize: 11; color: Appearance.secondaryTextColor }
                                }
                                ProjectRowIconButton {
                                    symbol: "pencil"; title: "Modifier le chemin"
                                    onClicked: sheet.form.rechooseFilePath(pathRow.modelData.id, !pathRow.modelData.isFile)
                                }
                                ProjectRowIconButton {
                                    symbol: "trash"; title: "Supprimer"
                                    symbolColor: Qt.alpha(Appearance.systemRed, 0.8)
                                    onClicked: sheet.form.removeFilePath(pathRow.modelData.id)
                                }
                            }
                        }
                    }
                    LeftOutNote {
                        id: pathsNote
                        objectName: "filePathsLeftOutNote"
                        total: sheet.form ? sheet.form.filePaths.length : 0
                        offersMore: true
                        sentence: (shown, all) => "Seuls les " + shown + " premiers chemins sont affichés sur " + all + "."
                    }
                    EmptyStateNote {
                        Layout.fillWidth: true
                        visible: sheet.form && sheet.form.showsNoFilePathNote
                        text: "Aucun chemin de fichier. Ajoutez des raccourcis vers vos fichiers de travail."
                    }
                }

                // Tags of the activity's type.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Caption { text: "Tags" }
                    DropdownMultiSelect {
                        objectName: "projectTagPicker"
                        Layout.fillWidth: true
                        enabled: sheet.form && sheet.form.tagItems.length > 0
                        items: sheet.form ? sheet.form.tagItems : []
                        selection: sheet.form ? sheet.form.tagIDs : []
                        placeholder: sheet.form && sheet.form.tagItems.length > 0 ? "Sélectionner des tags…" : "Aucun tag créé"
                        onEdited: (ids) => sheet.form.tagIDs = ids
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        ProjectTextField {
                            objectName: "newTagField"
                            Layout.fillWidth: true
                            placeholderText: "Nouveau tag"
                            text: sheet.form ? sheet.form.newTagName : ""
                            onTextEdited: sheet.form.newTagName = text
                            onAccepted: sheet.form.createTag()
                        }
                        TagColorSwatches {
                            selectedOption: sheet.form ? sheet.form.newTagColor : "blue"
                            onPicked: (option) => sheet.form.newTagColor = option
                        }
                        AbstractButton {
                            id: addTag
                            objectName: "addTagButton"
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: "Ajouter ce tag"
                            ToolTip.visible: hovered; ToolTip.text: "Ajouter ce tag"
                            hoverEnabled: true
                            onClicked: sheet.form.createTag()
                            contentItem: AddIconTile {}
                            background: Rectangle { color: "transparent"; radius: 14; border.width: addTag.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    NotesEditorCard {
                        Layout.fillWidth: true
                        caption: "Notes"
                        text: sheet.form ? sheet.form.notes : ""
                        minimumHeight: 80
                        onEdited: (text) => sheet.form.notes = text
                    }
                    Text {
                        text: "Notes personnelles — ne s'affichent pas dans les documents liés à cette fiche."
                        font.pixelSize: 11
                        color: Qt.alpha(Appearance.secondaryTextColor, 0.7)
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            GlassButton {
                objectName: "projectFormSaveButton"
                Layout.fillWidth: false
                Layout.preferredWidth: 180
                title: sheet.editing ? "Enregistrer" : "Créer l'activité"
                systemImage: sheet.editing ? "square.and.arrow.down" : "plus"
                isLoading: !!sheet.sheets && sheet.sheets.isSaving
                onClicked: sheet.save()
            }
        }
    }
}
