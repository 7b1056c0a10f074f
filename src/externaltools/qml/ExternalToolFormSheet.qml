import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The tool form, "Ajouter un outil" or "Modifier l'outil": logo (brand or
// picture), name, login, password (masked until revealed), address, tags and
// notes. The sheet chain hands it the section.
FocusScope {
    id: root
    objectName: "externalToolFormSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload: null
    readonly property ExternalToolsState tools: payload as ExternalToolsState
    readonly property ExternalToolForm form: tools ? tools.form : null

    implicitWidth: 640
    implicitHeight: 620

    component Caption: Text {
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Appearance.secondaryTextColor
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        anchors.topMargin: 24
        anchors.bottomMargin: 20
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "externalToolFormTitle"
                Layout.fillWidth: true
                text: root.form ? root.form.sheetTitle : ""
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                objectName: "externalToolFormClose"
                focusPolicy: Qt.TabFocus
                implicitWidth: 28
                implicitHeight: 28
                onClicked: root.tools.requestCloseForm()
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
                        objectName: "externalToolLogoTile"
                        implicitWidth: 70
                        implicitHeight: 70
                        Rectangle {
                            anchors.fill: parent
                            radius: 35
                            color: Appearance.subtleFill
                        }
                        ExternalToolLogo {
                            anchors.fill: parent
                            side: 70
                            visible: !!root.form && root.form.hasImage
                            brandIconName: root.form ? root.form.brandIconName : ""
                            logoURL: root.form ? root.form.logoURL : ""
                        }
                        SymbolIcon {
                            visible: !root.form || !root.form.hasImage
                            anchors.centerIn: parent
                            symbol: "wrench.and.screwdriver.fill"
                            size: 22
                            color: Qt.rgba(0.0, 0.48, 1.0, 0.7)
                        }
                        AbstractButton {
                            objectName: "externalToolRemoveImage"
                            visible: !!root.form && root.form.hasImage
                            x: parent.width - width - 22
                            y: parent.height - height + 2
                            implicitWidth: 18
                            implicitHeight: 18
                            focusPolicy: Qt.StrongFocus
                            hoverEnabled: true
                            Accessible.name: "Retirer l'image"
                            ToolTip.visible: hovered
                            ToolTip.text: "Retirer l'image"
                            Keys.onReturnPressed: clicked()
                            onClicked: root.form.removeImage()
                            contentItem: Item {
                                Rectangle { anchors.centerIn: parent; width: 14; height: 14; radius: 7; color: "white" }
                                SymbolIcon { anchors.centerIn: parent; symbol: "xmark.circle.fill"; size: 18; color: Appearance.systemRed }
                            }
                            background: DropdownFocusFrame { shown: parent.visualFocus; cornerRadius: 9 }
                        }
                        AbstractButton {
                            id: chooseImage
                            objectName: "externalToolChooseImage"
                            x: parent.width - width + 2
                            y: parent.height - height + 2
                            implicitWidth: 20
                            implicitHeight: 20
                            focusPolicy: Qt.StrongFocus
                            hoverEnabled: true
                            Accessible.name: "Choisir une image"
                            ToolTip.visible: hovered
                            ToolTip.text: "Choisir une image"
                            Keys.onReturnPressed: clicked()
                            onClicked: root.form.openBrandIconPicker()
                            background: Rectangle {
                                radius: 10
                                color: Appearance.accentColor
                                border.width: chooseImage.visualFocus ? 2 : 0
                                border.color: Appearance.primaryTextColor
                            }
                            contentItem: Item {
                                SymbolIcon { anchors.centerIn: parent; symbol: "chevron.down"; size: 8; color: "white" }
                            }
                        }
                    }
                    LabelledField {
                        id: nameField
                        objectName: "externalToolNameField"
                        caption: "Nom de l'outil"
                        placeholder: "ex. Notion, Figma, Adobe…"
                        text: root.form ? root.form.name : ""
                        onEdited: (text) => root.form.editName(text)
                        onAccepted: root.tools.saveExternalToolForm()
                    }
                    Connections {
                        target: nameField.field
                        function onActiveFocusChanged() {
                            if (root.form)
                                root.form.nameFocusChanged(nameField.field.activeFocus)
                        }
                    }
                }

                LabelledField {
                    objectName: "externalToolLoginField"
                    caption: "Identifiant / e-mail"
                    placeholder: "ex. contact@monentreprise.fr"
                    text: root.form ? root.form.login : ""
                    onEdited: (text) => root.form.editLogin(text)
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Caption { text: "Mot de passe" }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: passwordField.implicitHeight + 20
                        radius: 10
                        color: Appearance.subtleFill
                        border.width: passwordField.activeFocus ? 2 : 0
                        border.color: Appearance.accentColor
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            spacing: 8
                            TextField {
                                id: passwordField
                                objectName: "externalToolPasswordField"
                                Layout.fillWidth: true
                                placeholderText: "Mot de passe"
                                placeholderTextColor: Appearance.adaptiveColor(0.4, 0.4)
                                echoMode: root.tools && root.tools.externalToolFormShowPassword ? TextInput.Normal : TextInput.Password
                                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                                text: root.form ? root.form.password : ""
                                onTextEdited: root.form.editPassword(text)
                                font.pixelSize: 14
                                color: Appearance.primaryTextColor
                                selectByMouse: true
                                background: null
                                leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0
                            }
                            AbstractButton {
                                objectName: "externalToolFormRevealPassword"
                                focusPolicy: Qt.StrongFocus
                                implicitWidth: 22
                                implicitHeight: 22
                                Accessible.name: root.tools && root.tools.externalToolFormShowPassword ? "Masquer" : "Afficher"
                                onClicked: root.tools.externalToolFormShowPassword = !root.tools.externalToolFormShowPassword
                                contentItem: Item {
                                    SymbolIcon {
                                        anchors.centerIn: parent
                                        symbol: root.tools && root.tools.externalToolFormShowPassword ? "eye.slash" : "eye"
                                        size: 14
                                        color: Appearance.secondaryTextColor
                                    }
                                }
                            }
                        }
                    }
                }

                LabelledField {
                    objectName: "externalToolURLField"
                    caption: "URL du site / app"
                    placeholder: "ex. https://www.exemple.fr"
                    text: root.form ? root.form.websiteURL : ""
                    onEdited: (text) => root.form.editWebsiteURL(text)
                }

                ColumnLayout {
                    visible: !!root.tools && root.tools.tagItems.length > 0
                    Layout.fillWidth: true
                    spacing: 6
                    Caption { text: "Tags" }
                    Flickable {
                        Layout.fillWidth: true
                        implicitHeight: tagRow.implicitHeight
                        contentWidth: tagRow.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        Row {
                            id: tagRow
                            spacing: 8
                            Repeater {
                                model: root.tools ? root.tools.tagItems : []
                                delegate: AbstractButton {
                                    id: chip
                                    required property var modelData
                                    readonly property bool chosen: !!root.form && root.form.selectedTagIDs.indexOf(modelData.id) >= 0
                                    objectName: "externalToolFormTag"
                                    focusPolicy: Qt.StrongFocus
                                    padding: 6
                                    leftPadding: 12
                                    rightPadding: 12
                                    Accessible.name: modelData.name
                                    Keys.onReturnPressed: clicked()
                                    onClicked: root.form.toggleTag(modelData.id)
                                    background: Rectangle {
                                        radius: height / 2
                                        color: chip.chosen ? (Appearance.isLight ? Qt.rgba(0, 0, 0, 0.10) : Qt.rgba(1, 1, 1, 0.14))
                                                           : Appearance.subtleFill
                                        border.width: chip.visualFocus ? 2 : 0
                                        border.color: Appearance.accentColor
                                    }
                                    contentItem: Row {
                                        spacing: 6
                                        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: Appearance.tagColor(chip.modelData.colorOption) }
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: chip.modelData.name
                                            textFormat: Text.PlainText
                                            font.pixelSize: 12
                                            font.weight: Font.Medium
                                            color: Appearance.primaryTextColor
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Text {
                    visible: !root.tools || root.tools.tagItems.length === 0
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: "Aucun tag défini. Ajoutez-en depuis les Paramètres des outils externes."
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                    opacity: 0.7
                }

                NotesField {
                    objectName: "externalToolNotesField"
                    Layout.bottomMargin: 4
                    caption: "Notes"
                    minimumHeight: 80
                    text: root.form ? root.form.notes : ""
                    onEdited: (text) => root.form.editNotes(text)
                }
            }
        }

        FormSaveFooter {
            objectName: "externalToolFormFooter"
            Layout.fillWidth: true
            isEditing: !!root.form && root.form.isEditing
            isSaving: (!!root.form && root.form.isSaving) || (!!root.sheets && root.sheets.isSaving)
            buttonWidth: 150
            onSaveRequested: root.tools.saveExternalToolForm()
        }
    }

    // Made at its first opening: its catalogue of logos costs more than the sheet.
    Loader {
        id: picker
        active: false
        sourceComponent: BrandIconPicker {
            store: root.tools ? root.tools.store : null
            purposePrefix: "tool_logo"
            onClosed: if (root.form) root.form.closeBrandIconPicker()
            onSelectAsset: (name) => root.form.applyBrandAsset(name)
            onSelectFile: (url) => root.form.applyLogoFile(url)
        }
    }
    Connections {
        target: root.form
        function onShowBrandIconPickerChanged() {
            if (root.form.showBrandIconPicker) {
                picker.active = true
                picker.item.open()
            } else if (picker.item) {
                picker.item.close()
            }
        }
    }
}
