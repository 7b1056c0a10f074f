import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The form of a quote or invoice: the title row, the scrolling sections on
// the left and, on the right, the live page (or the imported PDF).
FocusScope {
    id: root
    objectName: "documentFormView"
    required property DocumentEditor editor
    property SheetsState sheets: null
    property string sheetKey: ""
    signal closeRequested()
    readonly property bool imported: editor.sourceKind === "importedPDF"
    readonly property color blue: Qt.rgba(0.22, 0.52, 1.0, 1)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 18

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "documentEditorTitle"
                Layout.fillWidth: true
                text: root.editor.title
                textFormat: Text.PlainText
                font.pixelSize: 26
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                objectName: "documentEditorCloseButton"
                onClicked: root.closeRequested()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 16

            // Left column -----------------------------------------------------------------
            Rectangle {
                Layout.preferredWidth: 520
                Layout.fillHeight: true
                radius: 22
                color: Appearance.isLight ? Qt.rgba(1, 1, 1, 0.72) : Qt.rgba(0.14, 0.14, 0.16, 1)
                clip: true

                SheetScrollView {
                    id: scroll
                    objectName: "documentFormScroll"
                    anchors.fill: parent
                    contentWidth: availableWidth

                    ColumnLayout {
                        id: body
                        x: 20
                        width: scroll.availableWidth - 40
                        spacing: 14
                        Item { implicitHeight: 6 }

                        DocumentSectionCard {
                            title: "Références"
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 10
                                Rectangle {
                                    Layout.fillWidth: true
                                    implicitHeight: numberRow.implicitHeight + 20
                                    radius: 10
                                    color: Appearance.subtleFill
                                    RowLayout {
                                        id: numberRow
                                        anchors.fill: parent
                                        anchors.margins: 10
                                        spacing: 6
                                        TextField {
                                            id: numberField
                                            objectName: "documentNumberField"
                                            Layout.fillWidth: true
                                            placeholderText: "Numéro"
                                            font.pixelSize: 13
                                            Binding on text { value: root.editor.number; when: !numberField.activeFocus; restoreMode: Binding.RestoreNone }
                                            onTextEdited: root.editor.setNumber(text)
                                        }
                                        AbstractButton {
                                            id: wand
                                            objectName: "generateNumberButton"
                                            focusPolicy: Qt.StrongFocus
                                            Keys.onReturnPressed: clicked()
                                            implicitWidth: 26
                                            implicitHeight: 26
                                            ToolTip.visible: hovered
                                            ToolTip.text: "Générer le prochain numéro automatiquement"
                                            onClicked: { root.editor.generateNumber(); numberField.text = root.editor.number }
                                            contentItem: Item {}
                                            background: Rectangle {
                                                radius: 7
                                                color: Appearance.subtleFill
                                                border.width: wand.visualFocus ? 2 : 0
                                                border.color: Appearance.accentColor
                                                SymbolIcon { anchors.centerIn: parent; symbol: "wand.and.stars"; size: 12; color: Appearance.primaryTextColor; opacity: 0.6 }
                                            }
                                        }
                                    }
                                }
                                Rectangle {
                                    implicitWidth: issueField.implicitWidth + 20
                                    implicitHeight: issueField.implicitHeight + 20
                                    radius: 10
                                    color: Appearance.subtleFill
                                    DatePickerField {
                                        id: issueField
                                        objectName: "issueDateField"
                                        anchors.centerIn: parent
                                        value: root.editor.issueDate
                                        onPicked: (y, m, d) => root.editor.setIssueDay(y, m, d)
                                    }
                                }
                            }
                            Rectangle {
                                visible: root.editor.kind === "quote"
                                Layout.fillWidth: true
                                implicitHeight: validityRow.implicitHeight + 20
                                radius: 10
                                color: Appearance.subtleFill
                                RowLayout {
                                    id: validityRow
                                    anchors.fill: parent
                                    anchors.margins: 10
                                    spacing: 6
                                    Text { text: "Valable jusqu’au"; font.pixelSize: 12; color: Appearance.secondaryTextColor }
                                    DatePickerField {
                                        objectName: "validityDateField"
                                        value: root.editor.validityDate
                                        opacity: root.editor.hasValidityDate ? 1 : 0.6
                                        onPicked: (y, m, d) => root.editor.setValidityDay(y, m, d)
                                    }
                                    Item { Layout.fillWidth: true }
                                    AbstractButton {
                                        objectName: "validityButton"
                                        focusPolicy: Qt.StrongFocus
                                        Keys.onReturnPressed: clicked()
                                        Accessible.name: root.editor.hasValidityDate ? "Retirer la date de validité" : "Ajouter une date de validité"
                                        implicitWidth: 22
                                        implicitHeight: 22
                                        onClicked: root.editor.hasValidityDate ? root.editor.clearValidityDate() : root.editor.addDefaultValidityDate()
                                        contentItem: SymbolIcon {
                                            symbol: root.editor.hasValidityDate ? "xmark.circle.fill" : "plus.circle"
                                            size: 16
                                            color: Appearance.primaryTextColor
                                            opacity: 0.4
                                        }
                                        background: Rectangle { radius: 11; color: "transparent"; border.width: parent.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
                                    }
                                }
                            }
                        }

                        DocumentSectionCard {
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 10
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    spacing: 4
                                    Text { text: "Client"; font.pixelSize: 10; font.weight: Font.DemiBold; color: Appearance.secondaryTextColor }
                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: 6
                                        ClientPickerField {
                                            objectName: "clientPickerButton"
                                            Layout.fillWidth: true
                                            sheets: root.sheets
                                            sheetKey: root.sheetKey
                                            selectedClientID: root.editor.clientID
                                            onPicked: (clientID) => root.editor.setClient(clientID)
                                        }
                                        AbstractButton {
                                            objectName: "quickAddClientButton"
                                            focusPolicy: Qt.StrongFocus
                                            Keys.onReturnPressed: clicked()
                                            implicitWidth: 26
                                            implicitHeight: 26
                                            ToolTip.visible: hovered
                                            ToolTip.text: "Créer un nouveau client"
                                            onClicked: root.editor.beginQuickAddClient()
                                            contentItem: SymbolIcon { symbol: "person.badge.plus"; size: 14; color: root.blue }
                                            background: Rectangle { radius: 7; color: "transparent"; border.width: parent.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
                                        }
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    spacing: 4
                                    Text { text: "Activités liées (max 3)"; font.pixelSize: 10; font.weight: Font.DemiBold; color: Appearance.secondaryTextColor }
                                    AbstractButton {
                                        id: projectsButton
                                        objectName: "projectsPickerButton"
                                        Layout.fillWidth: true
                                        focusPolicy: Qt.StrongFocus
                                        Keys.onReturnPressed: clicked()
                                        implicitHeight: 30
                                        leftPadding: 10
                                        rightPadding: 10
                                        onClicked: projectsPopup.open()
                                        contentItem: RowLayout {
                                            Text {
                                                Layout.fillWidth: true
                                                text: root.editor.projectsSummary
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                font.pixelSize: 13
                                                color: Appearance.primaryTextColor
                                            }
                                            SymbolIcon { symbol: "chevron.up.chevron.down"; size: 10; color: Appearance.secondaryTextColor }
                                        }
                                        background: Rectangle { radius: 8; color: Appearance.subtleFill; border.width: projectsButton.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
                                        Popup {
                                            id: projectsPopup
                                            y: projectsButton.height + 4
                                            width: 260
                                            padding: 6
                                            focus: true
                                            background: Rectangle { radius: 12; color: Appearance.isLight ? "#ffffff" : "#2a2a2f"; border.width: 1; border.color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.1) : Qt.rgba(1, 1, 1, 0.12) }
                                            // The rows are made as they come into sight: a session may
                                            // hold a great many activities. Tab and the arrows go from row
                                            // to row, the focused one scrolled into sight.
                                            contentItem: ListView {
                                                id: projectsList
                                                objectName: "projectsPickerList"
                                                implicitHeight: Math.min(contentHeight, 320)
                                                clip: true
                                                focus: true
                                                // No row is current: the rows take the keys themselves.
                                                currentIndex: -1
                                                keyNavigationEnabled: false
                                                boundsBehavior: Flickable.StopAtBounds
                                                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                                                model: root.editor.projects
                                                // The list is made again on every change of the editor: the
                                                // row toggled keeps the keyboard.
                                                property int keptRow: -1
                                                function focusRow(row) {
                                                    if (row < 0 || row >= count)
                                                        return
                                                    positionViewAtIndex(row, ListView.Contain)
                                                    const item = itemAtIndex(row)
                                                    if (item)
                                                        item.forceActiveFocus(Qt.TabFocusReason)
                                                }
                                                onModelChanged: if (keptRow >= 0) { const row = keptRow; keptRow = -1; focusRow(row) }
                                                Keys.onDownPressed: focusRow(0)
                                                header: Text {
                                                    visible: root.editor.projects.length === 0
                                                    width: ListView.view.width
                                                    height: visible ? implicitHeight + 16 : 0
                                                    padding: 8
                                                    text: "Aucune activité"
                                                    font.pixelSize: 12
                                                    color: Appearance.secondaryTextColor
                                                }
                                                delegate: PlainCheckDelegate {
                                                    id: projectRow
                                                    required property var modelData
                                                    required property int index
                                                    objectName: "projectsPickerRow"
                                                    width: ListView.view.width
                                                    text: modelData.title
                                                    checked: modelData.selected
                                                    FocusRing { shown: projectRow.visualFocus; cornerRadius: 6 }
                                                    onActiveFocusChanged: if (activeFocus) projectsList.positionViewAtIndex(index, ListView.Contain)
                                                    Keys.onDownPressed: projectsList.focusRow(index + 1)
                                                    Keys.onUpPressed: projectsList.focusRow(index - 1)
                                                    // Tab too goes through every row, not only those made so far.
                                                    Keys.onTabPressed: (event) => { event.accepted = index + 1 < projectsList.count; projectsList.focusRow(index + 1) }
                                                    Keys.onBacktabPressed: (event) => { event.accepted = index > 0; projectsList.focusRow(index - 1) }
                                                    onToggled: {
                                                        // This row is gone once the editor has changed.
                                                        const list = projectsList
                                                        list.keptRow = index
                                                        root.editor.setProjectSelected(modelData.id, checked)
                                                        list.keptRow = -1
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }

                        DocumentSectionCard {
                            visible: !root.imported
                            title: "Contenu"
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: dueRow.implicitHeight + 16
                                radius: 10
                                color: Appearance.subtleFill
                                RowLayout {
                                    id: dueRow
                                    anchors.fill: parent
                                    anchors.leftMargin: 12
                                    anchors.rightMargin: 12
                                    Text {
                                        objectName: "dueDaysLabel"
                                        Layout.fillWidth: true
                                        text: root.editor.dueDaysLabel
                                        textFormat: Text.PlainText
                                        font.pixelSize: 13
                                        color: Appearance.primaryTextColor
                                    }
                                    SpinBox {
                                        objectName: "dueDaysBox"
                                        from: 0
                                        to: 120
                                        value: root.editor.dueDays
                                        editable: true
                                        onValueModified: root.editor.setDueDays(value)
                                    }
                                }
                            }
                            TextField {
                                id: termsField
                                objectName: "paymentTermsField"
                                Layout.fillWidth: true
                                placeholderText: "Conditions de paiement (facultatif)"
                                font.pixelSize: 13
                                Binding on text { value: root.editor.paymentTerms; when: !termsField.activeFocus; restoreMode: Binding.RestoreNone }
                                onTextEdited: root.editor.setPaymentTerms(text)
                            }
                            LayoutRepeater {
                                model: root.editor.lines
                                DocumentLineCard { editor: root.editor }
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 10
                                Item { Layout.fillWidth: true }
                                FocusableGlassButton {
                                    objectName: "addServiceLineButton"
                                    Layout.fillWidth: false
                                    Layout.preferredWidth: 140
                                    title: "+ Prestation"
                                    systemImage: "plus"
                                    onClicked: root.editor.addLine("service")
                                }
                                FocusableGlassButton {
                                    objectName: "addDiscountLineButton"
                                    Layout.fillWidth: false
                                    Layout.preferredWidth: 120
                                    title: "+ Remise"
                                    systemImage: "tag"
                                    opacity: root.editor.canAddDiscount ? 1 : 0.4
                                    ToolTip.visible: hoverHandler.hovered
                                    ToolTip.text: root.editor.canAddDiscount ? "Ajouter une remise" : "Ajoutez d’abord une prestation"
                                    HoverHandler { id: hoverHandler }
                                    onClicked: if (root.editor.canAddDiscount) root.editor.addLine("discount")
                                }
                                FocusableGlassButton {
                                    objectName: "addDepositLineButton"
                                    visible: root.editor.canAddDeposit
                                    Layout.fillWidth: false
                                    Layout.preferredWidth: 130
                                    title: "+ Acompte"
                                    systemImage: "creditcard"
                                    onClicked: root.editor.addLine("deposit")
                                }
                            }
                        }

                        DocumentSectionCard {
                            visible: root.imported
                            title: "PDF importé"
                            Rectangle {
                                id: dropZone
                                objectName: "pdfDropZone"
                                Layout.fillWidth: true
                                implicitHeight: dropColumn.implicitHeight + 20
                                radius: 12
                                color: "transparent"
                                border.width: 2
                                border.color: Qt.rgba(0.2, 0.45, 1, drop.containsDrag ? 0.8 : 0)
                                Behavior on border.color { ColorAnimation { duration: 150 } }
                                ColumnLayout {
                                    id: dropColumn
                                    x: 10
                                    y: 10
                                    width: parent.width - 20
                                    spacing: 8
                                    RowLayout {
                                        spacing: 12
                                        FocusableGlassButton {
                                            objectName: "importPDFButton"
                                            Layout.fillWidth: false
                                            Layout.preferredWidth: 150
                                            title: "Importer un PDF"
                                            onClicked: root.editor.chooseImportedPDF()
                                        }
                                        FocusableGlassButton {
                                            objectName: "removePDFButton"
                                            visible: root.editor.importedPDFURL.toString().length > 0
                                            Layout.fillWidth: false
                                            Layout.preferredWidth: 140
                                            title: "Retirer le PDF"
                                            onClicked: root.editor.removePDF()
                                        }
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        objectName: "dropMessage"
                                        Layout.fillWidth: true
                                        wrapMode: Text.Wrap
                                        text: drop.containsDrag ? "Relâche pour importer le PDF…"
                                            : root.editor.importedPDFURL.toString().length === 0 ? "Ou glissez-déposez un fichier PDF ici."
                                            : "PDF importé. Vous pouvez en déposer un nouveau pour remplacer."
                                        font.pixelSize: 11
                                        color: Appearance.secondaryTextColor
                                    }
                                }
                                DropArea {
                                    id: drop
                                    anchors.fill: parent
                                    onEntered: (event) => { event.accepted = event.hasUrls && root.editor.acceptsDrop(event.urls) }
                                    onDropped: (event) => {
                                        if (event.hasUrls && root.editor.dropURLs(event.urls))
                                            event.acceptProposedAction()
                                    }
                                }
                            }
                            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Appearance.secondaryTextColor; opacity: 0.4 }
                            Text { text: "Lignes de prestations"; font.pixelSize: 13; font.weight: Font.DemiBold; color: Appearance.primaryTextColor }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: "Ces montants servent uniquement aux calculs internes. Ils ne modifient pas le PDF importé."
                                font.pixelSize: 11
                                color: Appearance.secondaryTextColor
                            }
                            LayoutRepeater {
                                model: root.imported ? root.editor.lines : null
                                DocumentLineCard { editor: root.editor; servicesOnly: true }
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                Item { Layout.fillWidth: true }
                                FocusableGlassButton {
                                    Layout.fillWidth: false
                                    Layout.preferredWidth: 140
                                    title: "+ Prestation"
                                    systemImage: "plus"
                                    onClicked: root.editor.addLine("service")
                                }
                            }
                        }

                        DocumentSectionCard {
                            title: "Notes"
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: 100
                                radius: 12
                                color: Appearance.subtleFill
                                ScrollView {
                                    anchors.fill: parent
                                    anchors.margins: 4
                                    TabbingTextArea {
                                        id: notesArea
                                        objectName: "notesField"
                                        wrapMode: TextEdit.Wrap
                                        font.pixelSize: 13
                                        color: Appearance.primaryTextColor
                                        background: null
                                        Binding on text { value: root.editor.notes; when: !notesArea.activeFocus; restoreMode: Binding.RestoreNone }
                                        onTextChanged: if (activeFocus) root.editor.setNotes(text)
                                    }
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: "Notes personnelles — ne s’affichent pas dans le document PDF."
                                font.pixelSize: 11
                                color: Appearance.secondaryTextColor
                            }
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            Item { Layout.fillWidth: true }
                            FocusableGlassButton {
                                objectName: "documentSaveButton"
                                Layout.fillWidth: false
                                Layout.preferredWidth: 180
                                title: root.editor.editing ? "Enregistrer" : "Créer le document"
                                systemImage: root.editor.editing ? "square.and.arrow.down" : "doc.badge.plus"
                                isLoading: root.editor.saving
                                onClicked: root.editor.save()
                            }
                        }
                        Item { implicitHeight: 10 }
                    }
                }
            }

            // Right column --------------------------------------------------------------------
            Rectangle {
                objectName: "livePreview"
                visible: !root.imported
                Layout.preferredWidth: 794 * 650 / 1123 + 24
                Layout.fillHeight: true
                radius: 22
                color: Appearance.subtleFill
                clip: true
                Flickable {
                    id: previewFlick
                    anchors.fill: parent
                    anchors.margins: 12
                    contentHeight: pages.height
                    clip: true
                    ScrollBar.vertical: ScrollBar {}
                    Column {
                        id: pages
                        spacing: 12
                        DocumentPageView {
                            id: firstPage
                            objectName: "livePreviewPage"
                            editor: root.editor
                            width: 794 * 650 / 1123
                            height: 650
                        }
                        // Continuation pages of a long document.
                        Repeater {
                            model: Math.max(0, firstPage.pageCount - 1)
                            DocumentPageView {
                                required property int index
                                editor: root.editor
                                page: index + 1
                                width: 794 * 650 / 1123
                                height: 650
                            }
                        }
                    }
                }
            }
            Rectangle {
                objectName: "importedPDFPreview"
                visible: root.imported
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 22
                color: Appearance.subtleFill
                clip: true
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0
                    visible: root.editor.importedPDFURL.toString().length > 0
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 40
                        color: Appearance.subtleFill
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 14
                            anchors.rightMargin: 14
                            spacing: 8
                            SymbolIcon { symbol: "doc.richtext"; size: 13; color: Appearance.secondaryTextColor }
                            Text {
                                Layout.fillWidth: true
                                text: root.editor.importedPDFName
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: Appearance.primaryTextColor
                            }
                            AbstractButton {
                                implicitWidth: 22
                                implicitHeight: 22
                                focusPolicy: Qt.StrongFocus
                                ToolTip.visible: hovered
                                objectName: "openImportedPDFButton"
                                visible: root.editor.importedPDFPreviewURL.toString().length > 0
                                ToolTip.text: "Ouvrir dans la visionneuse"
                                onClicked: root.editor.openImportedPDF()
                                contentItem: SymbolIcon { symbol: "arrow.up.forward.square"; size: 13; color: root.blue }
                            }
                        }
                    }
                    Text {
                        objectName: "importedPDFRefusal"
                        visible: text.length > 0
                        Layout.fillWidth: true
                        Layout.margins: 14
                        text: root.editor.importedPDFRefusal
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 12
                        color: Appearance.secondaryTextColor
                    }
                    FilePreview {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        url: root.editor.importedPDFPreviewURL
                    }
                }
                ColumnLayout {
                    anchors.centerIn: parent
                    visible: root.editor.importedPDFURL.toString().length === 0
                    spacing: 16
                    SymbolIcon { Layout.alignment: Qt.AlignHCenter; symbol: "doc"; size: 48; color: Appearance.primaryTextColor; opacity: 0.35 }
                    Text { text: "Aucun PDF importé"; font.pixelSize: 16; font.weight: Font.DemiBold; color: Appearance.primaryTextColor; opacity: 0.65 }
                }
            }
        }
    }
}
