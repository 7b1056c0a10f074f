import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Ajouter un abonnement" / "Modifier l'abonnement": name and logo, amount
// and frequency, dates, website, pauses, exceptional dates, tags,
// description and notes. The subscriptions tab comes as the payload.
FocusScope {
    id: root
    property SheetsState sheets: null
    property string sheetKey: ""
    property string kind: ""
    property bool editing: false
    property string title: ""
    property var payload
    readonly property SubscriptionsState subs: payload as SubscriptionsState
    readonly property SubscriptionEditor editor: subs ? subs.editor : null
    readonly property color secondary: Appearance.adaptiveColor(0.62, 0.65)

    objectName: "subscriptionEditorSheet"
    implicitWidth: 560
    implicitHeight: 640

    component Caption: Text {
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: root.secondary
    }
    component Field: TextField {
        font.pixelSize: 13
        color: Appearance.primaryTextColor
        placeholderTextColor: Appearance.secondaryTextColor
        selectByMouse: true
        padding: 10
        background: Rectangle {
            radius: 10
            color: Appearance.subtleFill
            border.width: parent.activeFocus ? 2 : 0
            border.color: Appearance.accentColor
        }
    }
    component SmallButton: AbstractButton {
        id: small
        property string symbol: ""
        property color tint: root.secondary
        focusPolicy: Qt.TabFocus
        FocusRing { shown: parent.visualFocus }
        implicitWidth: 28
        implicitHeight: 28
        background: Rectangle {
            radius: 6
            color: Qt.rgba(Appearance.primaryTextColor.r, Appearance.primaryTextColor.g, Appearance.primaryTextColor.b, 0.06)
        }
        contentItem: Item { SymbolIcon { anchors.centerIn: parent; symbol: small.symbol; size: 11; color: small.tint } }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Text {
                objectName: "subscriptionEditorTitle"
                text: root.editing ? "Modifier l'abonnement" : "Ajouter un abonnement"
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                id: activeSwitch
                objectName: "subscriptionActiveSwitch"
                readonly property bool on: root.editor && root.editor.isActive
                readonly property color tint: on ? Appearance.systemGreen : Appearance.systemRed
                focusPolicy: Qt.TabFocus
                FocusRing { shown: parent.visualFocus }
                text: on ? "Actif" : "Inactif"
                ToolTip.visible: hovered
                ToolTip.text: on ? "Actif — cliquer pour désactiver" : "Inactif — cliquer pour activer"
                hoverEnabled: true
                implicitWidth: switchRow.implicitWidth
                implicitHeight: switchRow.implicitHeight
                onClicked: root.editor.toggleActive()
                background: null
                contentItem: Row {
                    id: switchRow
                    spacing: 5
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 10; height: 10; radius: 5; color: activeSwitch.tint }
                    Text { text: activeSwitch.text; textFormat: Text.PlainText; font.pixelSize: 11; font.weight: Font.Medium; color: activeSwitch.tint }
                }
            }
            SheetCloseButton {
                objectName: "subscriptionEditorClose"
                focusPolicy: Qt.TabFocus
                onClicked: root.subs.requestCloseEditor()
            }
        }

        SheetScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                width: scroll.availableWidth - 14
                spacing: 18

                // Name and logo.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Item {
                        Layout.alignment: Qt.AlignBottom
                        implicitWidth: 56
                        implicitHeight: 56
                        Rectangle { anchors.fill: parent; radius: 28; color: Appearance.subtleFill }
                        SubscriptionLogo {
                            id: formLogo
                            objectName: "subscriptionFormLogo"
                            anchors.fill: parent
                            side: 56
                            brandIconName: root.editor ? root.editor.brandIconName : ""
                            logoURL: root.editor ? root.editor.logoURL : ""
                        }
                        SymbolIcon {
                            visible: !formLogo.showsPicture
                            anchors.centerIn: parent
                            symbol: "photo"
                            size: 18
                            color: Appearance.secondaryTextColor
                        }
                        AbstractButton {
                            objectName: "subscriptionLogoPickerButton"
                            x: parent.width - 16
                            y: parent.height - 16
                            width: 18
                            height: 18
                            focusPolicy: Qt.TabFocus
                            FocusRing { shown: parent.visualFocus }
                            hoverEnabled: true
                            ToolTip.visible: hovered
                            ToolTip.text: "Choisir parmi les icônes prédéfinies"
                            onClicked: root.editor.openBrandIconPicker()
                            background: Rectangle { radius: 9; color: Appearance.accentColor }
                            contentItem: Item { SymbolIcon { anchors.centerIn: parent; symbol: "chevron.down"; size: 8; color: "white" } }
                        }
                        AbstractButton {
                            objectName: "subscriptionLogoRemove"
                            visible: root.editor && root.editor.hasLogo
                            // Top corner, apart from the picker's badge below and off the
                            // logo's own colour.
                            x: parent.width - 16
                            y: -2
                            width: 18
                            height: 18
                            focusPolicy: Qt.TabFocus
                            FocusRing { shown: parent.visualFocus }
                            hoverEnabled: true
                            ToolTip.visible: hovered
                            ToolTip.text: "Retirer l'image"
                            onClicked: root.editor.removeLogo()
                            background: Rectangle { anchors.centerIn: parent; width: 14; height: 14; radius: 7; color: "white" }
                            contentItem: Item { SymbolIcon { anchors.centerIn: parent; symbol: "xmark.circle.fill"; size: 18; color: Appearance.systemRed } }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignBottom
                        spacing: 6
                        Caption { text: "Nom du service / abonnement" }
                        Field {
                            id: nameField
                            objectName: "subscriptionNameField"
                            Layout.fillWidth: true
                            font.pixelSize: 14
                            placeholderText: "ex. Adobe Creative Cloud"
                            text: root.editor ? root.editor.name : ""
                            onTextEdited: root.editor.editName(text)
                            onActiveFocusChanged: if (root.editor) root.editor.nameFocusChanged(activeFocus)
                            Keys.onReturnPressed: root.subs.saveRecurringPurchase()
                            Keys.onEnterPressed: root.subs.saveRecurringPurchase()
                        }
                    }
                }

                // Amount and frequency.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Caption { text: "Montant (€)" }
                        Field {
                            objectName: "subscriptionAmountField"
                            Layout.fillWidth: true
                            placeholderText: "0,00"
                            rightPadding: 28
                            text: root.editor ? root.editor.amount : ""
                            onTextEdited: root.editor.editAmount(text)
                            Text {
                                anchors.right: parent.right
                                anchors.rightMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                text: "€"
                                color: Appearance.primaryTextColor
                                opacity: 0.7
                            }
                        }
                        Text {
                            objectName: "subscriptionAmountRefusal"
                            visible: text !== ""
                            Layout.fillWidth: true
                            text: root.editor ? root.editor.amountRefusal : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font.pixelSize: 11
                            color: Appearance.systemRed
                        }
                    }
                    ColumnLayout {
                        spacing: 6
                        Caption { text: "Fréquence" }
                        Row {
                            spacing: 0
                            Repeater {
                                model: ["Mensuel", "Annuel"]
                                delegate: AbstractButton {
                                    id: segment
                                    required property string modelData
                                    required property int index
                                    readonly property bool chosen: root.editor && root.editor.frequency === modelData
                                    objectName: "subscriptionFrequency_" + modelData
                                    focusPolicy: Qt.TabFocus
                                    FocusRing { shown: parent.visualFocus }
                                    text: modelData
                                    implicitWidth: 88
                                    implicitHeight: 34
                                    onClicked: root.editor.pickFrequency(modelData)
                                    background: Rectangle {
                                        radius: 8
                                        color: segment.chosen ? Appearance.accentColor : Appearance.subtleFill
                                    }
                                    contentItem: Text {
                                        text: segment.text
                                        textFormat: Text.PlainText
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        font.pixelSize: 12
                                        font.weight: Font.Medium
                                        color: segment.chosen ? "white" : Appearance.primaryTextColor
                                    }
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "subscriptionCostEquivalents"
                    visible: root.editor && root.editor.showsCostEquivalents
                    Layout.fillWidth: true
                    implicitHeight: costRow.implicitHeight + 20
                    radius: 10
                    color: Appearance.subtleFill
                    Row {
                        id: costRow
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 16
                        Row {
                            spacing: 4
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "equal.circle"; size: 12; color: Appearance.tagColor("blue") }
                            Text { objectName: "monthlyEquivalent"; text: root.editor ? root.editor.monthlyCostText : ""; textFormat: Text.PlainText; font.pixelSize: 12; color: Appearance.tagColor("blue") }
                        }
                        Row {
                            spacing: 4
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "calendar"; size: 12; color: Appearance.tagColor("purple") }
                            Text { objectName: "yearlyEquivalent"; text: root.editor ? root.editor.yearlyCostText : ""; textFormat: Text.PlainText; font.pixelSize: 12; color: Appearance.tagColor("purple") }
                        }
                    }
                }

                // Dates.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        spacing: 6
                        Caption { text: "Début" }
                        DatePickerField {
                            objectName: "subscriptionStartDate"
                            Layout.fillWidth: true
                            value: root.editor ? root.editor.startDate : new Date()
                            onPicked: (y, m, d) => root.editor.pickStartDay(y, m, d)
                        }
                        Text {
                            text: root.editor ? root.editor.debitSentence : ""
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            color: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.65)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        spacing: 6
                        RowLayout {
                            spacing: 6
                            AbstractButton {
                                id: endBox
                                objectName: "subscriptionEndDateBox"
                                readonly property bool ticked: root.editor && root.editor.hasEndDate
                                focusPolicy: Qt.TabFocus
                                FocusRing { shown: parent.visualFocus }
                                implicitWidth: 16
                                implicitHeight: 16
                                Accessible.role: Accessible.CheckBox
                                onClicked: root.editor.setEndDateTicked(!ticked)
                                background: Rectangle {
                                    radius: 4
                                    color: endBox.ticked ? Appearance.accentColor : "transparent"
                                    border.width: endBox.ticked ? 0 : 1
                                    border.color: Appearance.adaptiveColor(0.3, 0.35)
                                }
                                contentItem: Item { SymbolIcon { visible: endBox.ticked; anchors.centerIn: parent; symbol: "checkmark"; size: 10; color: "white" } }
                            }
                            Caption {
                                text: "Fin (optionnel)"
                                opacity: endBox.ticked ? 1 : 0.55
                            }
                        }
                        DatePickerField {
                            objectName: "subscriptionEndDate"
                            Layout.fillWidth: true
                            enabled: endBox.ticked
                            opacity: endBox.ticked ? 1 : 0.45
                            value: root.editor ? root.editor.endDate : new Date()
                            onPicked: (y, m, d) => root.editor.pickEndDay(y, m, d)
                        }
                        Text {
                            visible: root.editor && root.editor.endDateReached
                            text: "Désactivation automatique à cette date."
                            font.pixelSize: 10
                            color: Appearance.systemOrange
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Caption { text: "Site / URL" }
                    Field {
                        objectName: "subscriptionWebsiteField"
                        Layout.fillWidth: true
                        placeholderText: "https://…"
                        text: root.editor ? root.editor.websiteURL : ""
                        onTextEdited: root.editor.websiteURL = text
                    }
                }

                // Below the first screen.
                DeferredPart {
                    Layout.fillWidth: true
                    sourceComponent: ColumnLayout {
                        spacing: 18

                        // Pauses.
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Caption { text: "Périodes de pause" }
                            Text {
                                visible: root.editor && root.editor.pauses.count === 0
                                topPadding: 6
                                bottomPadding: 6
                                text: "Aucune pause enregistrée. Désactiver l'abonnement pour en créer une."
                                font.pixelSize: 11
                                color: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.55)
                            }
                            LayoutRepeater {
                                model: root.editor ? root.editor.pauses : null
                                delegate: Rectangle {
                                    id: pauseRow
                                    required property int index
                                    required property date startDate
                                    required property string startText
                                    required property bool hasEnd
                                    required property date endDate
                                    required property string endText
                                    readonly property bool editingRow: root.editor.editingPausePeriodIdx === index
                                    Layout.fillWidth: true
                                    implicitHeight: pauseContent.implicitHeight + 20
                                    radius: 10
                                    color: Appearance.subtleFill
                                    RowLayout {
                                        id: pauseContent
                                        anchors.fill: parent
                                        anchors.margins: 10
                                        spacing: 10
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 6
                                            Text {
                                                visible: !pauseRow.editingRow
                                                text: "Du " + pauseRow.startText
                                                textFormat: Text.PlainText
                                                font.pixelSize: 12
                                                font.weight: Font.Medium
                                                color: Appearance.primaryTextColor
                                            }
                                            Text {
                                                visible: !pauseRow.editingRow
                                                text: pauseRow.hasEnd ? "au " + pauseRow.endText : "En cours — pas de date de fin"
                                                textFormat: Text.PlainText
                                                font.pixelSize: pauseRow.hasEnd ? 12 : 11
                                                color: pauseRow.hasEnd ? root.secondary : Appearance.systemOrange
                                            }
                                            RowLayout {
                                                visible: pauseRow.editingRow
                                                Caption { text: "Début" }
                                                DatePickerField {
                                                    Layout.fillWidth: true
                                                    value: pauseRow.startDate
                                                    onPicked: (y, m, d) => root.editor.pickPauseStartDay(pauseRow.index, y, m, d)
                                                }
                                            }
                                            RowLayout {
                                                visible: pauseRow.editingRow && !pauseRow.hasEnd
                                                Text { text: "En cours (toujours active)"; font.pixelSize: 11; color: Appearance.systemOrange }
                                                AbstractButton {
                                                    focusPolicy: Qt.TabFocus
                                                    FocusRing { shown: parent.visualFocus }
                                                    implicitWidth: endNow.implicitWidth
                                                    implicitHeight: endNow.implicitHeight
                                                    onClicked: root.editor.setPauseEndNow(pauseRow.index)
                                                    background: null
                                                    contentItem: Text { id: endNow; text: "Définir une fin"; font.pixelSize: 11; color: Appearance.tagColor("blue") }
                                                }
                                            }
                                            RowLayout {
                                                visible: pauseRow.editingRow && pauseRow.hasEnd
                                                Caption { text: "Fin" }
                                                DatePickerField {
                                                    Layout.fillWidth: true
                                                    value: pauseRow.endDate
                                                    onPicked: (y, m, d) => root.editor.pickPauseEndDay(pauseRow.index, y, m, d)
                                                }
                                            }
                                        }
                                        SmallButton {
                                            symbol: pauseRow.editingRow ? "checkmark" : "pencil"
                                            tint: pauseRow.editingRow ? Appearance.systemGreen : root.secondary
                                            onClicked: root.editor.toggleEditingPause(pauseRow.index)
                                        }
                                        SmallButton {
                                            symbol: "trash"
                                            tint: Qt.rgba(Appearance.systemRed.r, Appearance.systemRed.g, Appearance.systemRed.b, 0.75)
                                            onClicked: root.editor.deletePause(pauseRow.index)
                                        }
                                    }
                                }
                            }
                            Text {
                                text: "Les paiements ne sont pas comptabilisés pendant une pause. Réactivable à tout moment."
                                wrapMode: Text.WordWrap
                                Layout.fillWidth: true
                                font.pixelSize: 10
                                color: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.6)
                            }
                        }

                        // Exceptional payment dates.
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            RowLayout {
                                Layout.fillWidth: true
                                Caption { text: "Dates exceptionnelles" }
                                Item { Layout.fillWidth: true }
                                AbstractButton {
                                    objectName: "addExceptionalDateButton"
                                    focusPolicy: Qt.TabFocus
                                    FocusRing { shown: parent.visualFocus }
                                    implicitWidth: 18
                                    implicitHeight: 18
                                    onClicked: root.editor.openExceptionalDateForm()
                                    background: null
                                    contentItem: Item { SymbolIcon { anchors.centerIn: parent; symbol: "plus.circle.fill"; size: 16; color: Appearance.tagColor("blue") } }
                                }
                            }
                            Text {
                                visible: root.editor && root.editor.exceptionalDates.count === 0 && !root.editor.showAddExceptionalDateInline
                                text: "Aucune date exceptionnelle"
                                font.pixelSize: 11
                                color: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.6)
                            }
                            LayoutRepeater {
                                model: root.editor ? root.editor.exceptionalDates : null
                                delegate: Rectangle {
                                    id: exRow
                                    required property string dateID
                                    required property string periodText
                                    required property string replacementText
                                    Layout.fillWidth: true
                                    implicitHeight: exContent.implicitHeight + 20
                                    radius: 10
                                    color: Appearance.subtleFill
                                    RowLayout {
                                        id: exContent
                                        anchors.fill: parent
                                        anchors.margins: 10
                                        spacing: 10
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 2
                                            Text { text: "Période : " + exRow.periodText; textFormat: Text.PlainText; font.pixelSize: 12; color: Appearance.primaryTextColor }
                                            Text { text: "Prélevé le " + exRow.replacementText; textFormat: Text.PlainText; font.pixelSize: 11; color: root.secondary }
                                        }
                                        SmallButton {
                                            symbol: "trash"
                                            tint: Appearance.systemRed
                                            onClicked: root.editor.deleteExceptionalDate(exRow.dateID)
                                        }
                                    }
                                }
                            }
                            Rectangle {
                                visible: root.editor && root.editor.showAddExceptionalDateInline
                                Layout.fillWidth: true
                                implicitHeight: exForm.implicitHeight + 24
                                radius: 10
                                color: Appearance.subtleFill
                                ColumnLayout {
                                    id: exForm
                                    anchors.fill: parent
                                    anchors.margins: 12
                                    spacing: 10
                                    Caption { text: "Date de prélèvement" }
                                    DatePickerField {
                                        objectName: "exceptionalDateField"
                                        Layout.fillWidth: true
                                        value: root.editor ? root.editor.exDateFormReplacementDate : new Date()
                                        onPicked: (y, m, d) => root.editor.pickExceptionalDay(y, m, d)
                                    }
                                    Text {
                                        text: "Le mois concerné sera déduit automatiquement de cette date."
                                        font.pixelSize: 10
                                        color: root.secondary
                                    }
                                    RowLayout {
                                        Layout.fillWidth: true
                                        GlassButton {
                                            Layout.preferredWidth: 100
                                            title: "Annuler"
                                            onClicked: root.editor.cancelExceptionalDateForm()
                                        }
                                        Item { Layout.fillWidth: true }
                                        GlassButton {
                                            objectName: "addExceptionalDateConfirm"
                                            Layout.preferredWidth: 100
                                            title: "Ajouter"
                                            onClicked: root.subs.addExceptionalDate()
                                        }
                                    }
                                }
                            }
                        }

                        // Further down: made a frame later again, so that no
                        // single turn makes the whole lower half.
                        DeferredPart {
                            Layout.fillWidth: true
                            sourceComponent: ColumnLayout {
                                spacing: 18

                                // Tags, with quick creation.
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    Caption { text: "Tags" }
                                    DropdownMultiSelect {
                                        objectName: "subscriptionTagsDropdown"
                                        visible: root.subs && root.subs.editorTagItems.length > 0
                                        Layout.fillWidth: true
                                        items: root.subs ? root.subs.editorTagItems : []
                                        placeholder: "Sélectionner des tags…"
                                        selection: root.editor ? root.editor.selectedTagIDs : []
                                        secondaryColor: root.secondary
                                        onEdited: (ids) => root.editor.setTagSelection(ids)
                                    }
                                    TagQuickAdd {
                                        objectName: "subscriptionTagQuickAdd"
                                        Layout.fillWidth: true
                                        placeholder: "Nouveau tag abonnement"
                                        tags: root.subs ? root.subs.editorTagItems : []
                                        onTagsEdited: (tags) => root.subs.addEditorTags(tags)
                                    }
                                }

                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 6
                                    Caption { text: "Description" }
                                    Field {
                                        objectName: "subscriptionDescriptionField"
                                        Layout.fillWidth: true
                                        placeholderText: "Détails…"
                                        text: root.editor ? root.editor.description : ""
                                        onTextEdited: root.editor.description = text
                                    }
                                }

                                NotesEditorCard {
                                    Layout.fillWidth: true
                                    caption: "Notes"
                                    minimumHeight: 80
                                    text: root.editor ? root.editor.notes : ""
                                    onEdited: (text) => root.editor.notes = text
                                }
                            }
                        }
                    }
                }
            }
        }

        FormSaveFooter {
            objectName: "subscriptionSaveFooter"
            Layout.fillWidth: true
            isEditing: root.editing
            isSaving: !!root.sheets && root.sheets.isSaving
            buttonWidth: 160
            onSaveRequested: root.subs.submitRecurringForm()
        }
    }

    // Made at its first opening: its catalogue of logos costs more than the sheet.
    Loader {
        id: picker
        active: false
        sourceComponent: BrandIconPicker {
            store: root.subs ? root.subs.store : null
            purposePrefix: "recurring_logo"
            onClosed: if (root.editor) root.editor.closeBrandIconPicker()
            onSelectAsset: (name) => root.editor.selectBrandIcon(name)
            onSelectFile: (url) => root.editor.selectLogoFile(url)
        }
    }
    Connections {
        target: root.editor
        function onShowBrandIconPickerChanged() {
            if (root.editor.showBrandIconPicker) {
                picker.active = true
                picker.item.open()
            } else if (picker.item) {
                picker.item.close()
            }
        }
    }
}
