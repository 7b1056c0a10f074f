import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Paramètres stock" (or "Paramètres dépenses" from the expenses): the
// categories with their tags, the sub-categories, the tags, the sub-tags, the
// names of the filters and the two stock thresholds.
SettingsSheetFrame {
    id: root
    objectName: "stockSettingsSheet"
    readonly property StockSettingsSheet draft: settings ? settings.stockSettings : null
    readonly property var values: draft ? draft.settings : ({})
    sheet: draft
    heading: draft ? draft.title : ""

    // A row moved by dragging its handle (or Alt+Up/Down in its field); the
    // move lands where the row is released.
    component DragHandle: Item {
        id: handle
        property int row: 0
        property int count: 0
        property real rowHeight: 60
        signal moveTo(int target)
        implicitWidth: 14
        implicitHeight: 14
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "line.3.horizontal"
            size: 11
            color: Appearance.secondaryTextColor
            opacity: 0.4
        }
        MouseArea {
            property real startY: 0
            anchors.fill: parent
            anchors.margins: -6
            cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
            onPressed: (mouse) => startY = mapToItem(null, mouse.x, mouse.y).y
            onReleased: (mouse) => {
                const dy = mapToItem(null, mouse.x, mouse.y).y - startY
                const target = Math.max(0, Math.min(handle.count - 1, handle.row + Math.round(dy / handle.rowHeight)))
                if (target !== handle.row)
                    handle.moveTo(target)
            }
        }
    }
    component InfoBox: Rectangle {
        property string message: ""
        property string lead: ""
        width: parent ? parent.width : implicitWidth
        implicitHeight: infoRow.implicitHeight + 20
        radius: 10
        color: Qt.rgba(Appearance.accentColor.r, Appearance.accentColor.g, Appearance.accentColor.b, 0.08)
        border.width: 1
        border.color: Qt.rgba(Appearance.accentColor.r, Appearance.accentColor.g, Appearance.accentColor.b, 0.18)
        RowLayout {
            id: infoRow
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                symbol: "info.circle.fill"
                size: 11
                color: Appearance.accentColor
                opacity: 0.85
            }
            Column {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    visible: text.length > 0
                    width: parent.width
                    text: lead
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Appearance.primaryTextColor
                    opacity: 0.85
                }
                Text {
                    width: parent.width
                    text: message
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                }
            }
        }
    }
    component AddTile: KeyButton {
        implicitWidth: 30
        implicitHeight: 30
        cornerRadius: 15
        accessibleName: "Ajouter"
        opacity: enabledForInput ? 1 : 0.4
        Rectangle { anchors.fill: parent; z: -1; radius: 15; color: Appearance.subtleFill }
        SymbolIcon { anchors.centerIn: parent; symbol: "plus"; size: 14; color: Appearance.primaryTextColor; opacity: 0.85 }
    }
    component TrashTile: KeyButton {
        implicitWidth: 30
        implicitHeight: 30
        cornerRadius: 15
        accessibleName: "Supprimer"
        Rectangle { anchors.fill: parent; z: -1; radius: 15; color: Appearance.subtleFill }
        SymbolIcon { anchors.centerIn: parent; symbol: "trash"; size: 14; color: Appearance.primaryTextColor; opacity: 0.85 }
    }
    component Swatches: Row {
        property string selected: "blue"
        signal picked(string option)
        spacing: 5
        Repeater {
            model: RecordViews.colorOptions()
            delegate: KeyButton {
                required property string modelData
                width: 16
                height: 16
                cornerRadius: 8
                accessibleName: RecordViews.colorOptionName(modelData)
                onClicked: parent.picked(modelData)
                ToolTip.visible: hover.hovered
                ToolTip.delay: 500
                ToolTip.text: accessibleName
                HoverHandler { id: hover }
                Rectangle { anchors.fill: parent; radius: 8; color: Appearance.tagColor(parent.modelData) }
                SymbolIcon {
                    anchors.centerIn: parent
                    visible: parent.modelData === parent.parent.selected
                    symbol: "checkmark"
                    size: 7
                    color: "white"
                }
            }
        }
    }

    SettingsAccordionSection {
        sectionKey: "stockCategories"
        symbol: "square.grid.2x2"
        title: root.values.labelCategories || ""
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 12
            InfoBox {
                lead: "Vous pouvez associer des tags à chaque catégorie."
                message: root.draft && root.draft.tagCount > 0
                         ? "Cliquez sur les pastilles sous chaque catégorie pour les associer ou les retirer."
                         : "Aucun tag n'est encore défini : créez d'abord vos tags dans la section « Tags » ci-dessous, puis revenez ici pour les associer."
            }
            Column {
                id: categoryList
                objectName: "stockCategoryList"
                width: parent.width
                readonly property real rowHeight: root.draft && root.draft.tagCount > 0 ? 76 : 40
                height: Math.max(60, (root.draft ? root.draft.categories.length : 0) * rowHeight)
                Repeater {
                    model: root.draft ? root.draft.categories : []
                    delegate: Column {
                        id: categoryRow
                        required property var modelData
                        required property int index
                        width: categoryList.width
                        height: categoryList.rowHeight
                        spacing: 5
                        topPadding: 4
                        RowLayout {
                            width: parent.width
                            spacing: 8
                            DragHandle {
                                row: categoryRow.index
                                count: root.draft.categories.length
                                rowHeight: categoryList.rowHeight
                                onMoveTo: (target) => root.draft.moveCategory(categoryRow.index, target)
                            }
                            TagNameField {
                                objectName: "stockCategoryName"
                                Layout.fillWidth: true
                                placeholderText: "Nom de catégorie"
                                text: categoryRow.modelData.name
                                onNameEdited: (name) => root.draft.renameCategory(categoryRow.index, categoryRow.modelData.id, name)
                                Keys.onUpPressed: (event) => { event.accepted = (event.modifiers & Qt.AltModifier); if (event.accepted) root.draft.moveCategory(categoryRow.index, categoryRow.index - 1) }
                                Keys.onDownPressed: (event) => { event.accepted = (event.modifiers & Qt.AltModifier); if (event.accepted) root.draft.moveCategory(categoryRow.index, categoryRow.index + 1) }
                            }
                            TrashTile { onClicked: root.draft.deleteCategory(categoryRow.modelData.id) }
                        }
                        DropdownMultiSelect {
                            visible: root.draft.tagCount > 0
                            x: 20
                            width: parent.width - 28
                            placeholder: "Associer des tags…"
                            items: root.draft.tagChoices
                            selection: categoryRow.modelData.tagIDs
                            onEdited: (ids) => root.draft.setCategoryTags(categoryRow.modelData.id, ids)
                        }
                    }
                }
            }
            RowLayout {
                width: parent.width
                spacing: 12
                TagNameField {
                    objectName: "newStockCategoryField"
                    Layout.fillWidth: true
                    placeholderText: "Nouvelle catégorie"
                    text: root.draft ? root.draft.newCategoryName : ""
                    onNameEdited: (name) => root.draft.newCategoryName = name
                    onAccepted: root.draft.addCategory()
                }
                AddTile { objectName: "addStockCategoryButton"; onClicked: root.draft.addCategory() }
            }
        }
    }

    SettingsAccordionSection {
        sectionKey: "stockSubCategories"
        symbol: "rectangle.grid.1x2"
        title: root.values.labelSubCategories || ""
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 12
            InfoBox {
                visible: !root.draft || root.draft.categories.length === 0
                message: "Créez d'abord des catégories dans la section « Catégories » ci-dessus, puis revenez ici pour ajouter des sous-catégories."
            }
            Column {
                visible: root.draft && root.draft.categories.length > 0
                width: parent.width
                spacing: 0
                Column {
                    id: subCategoryList
                    width: parent.width
                    height: Math.max(60, (root.draft ? root.draft.subCategories.length : 0) * 76)
                    Repeater {
                        model: root.draft ? root.draft.subCategories : []
                        delegate: Column {
                            id: subCategoryRow
                            required property var modelData
                            required property int index
                            width: subCategoryList.width
                            height: 76
                            spacing: 6
                            topPadding: 4
                            RowLayout {
                                width: parent.width
                                spacing: 8
                                DragHandle {
                                    row: subCategoryRow.index
                                    count: root.draft.subCategories.length
                                    rowHeight: 76
                                    onMoveTo: (target) => root.draft.moveSubCategory(subCategoryRow.index, target)
                                }
                                TagNameField {
                                    Layout.fillWidth: true
                                    placeholderText: "Nom de sous-catégorie"
                                    text: subCategoryRow.modelData.name
                                    onNameEdited: (name) => root.draft.renameSubCategory(subCategoryRow.index, subCategoryRow.modelData.id, name)
                                    Keys.onUpPressed: (event) => { event.accepted = (event.modifiers & Qt.AltModifier); if (event.accepted) root.draft.moveSubCategory(subCategoryRow.index, subCategoryRow.index - 1) }
                                    Keys.onDownPressed: (event) => { event.accepted = (event.modifiers & Qt.AltModifier); if (event.accepted) root.draft.moveSubCategory(subCategoryRow.index, subCategoryRow.index + 1) }
                                }
                                TrashTile { onClicked: root.draft.deleteSubCategory(subCategoryRow.modelData.id) }
                            }
                            DropdownMultiSelect {
                                x: 20
                                width: parent.width - 20
                                placeholder: "Catégories parentes…"
                                items: root.draft.categoryChoices
                                selection: subCategoryRow.modelData.categoryIDs
                                onEdited: (ids) => root.draft.setSubCategoryParents(subCategoryRow.modelData.id, ids)
                            }
                        }
                    }
                }
                Column {
                    width: parent.width
                    topPadding: 8
                    spacing: 8
                    Column {
                        width: parent.width
                        spacing: 4
                        Text { text: "Catégories parentes"; font.pixelSize: 12; font.weight: Font.Medium; color: Appearance.secondaryTextColor }
                        DropdownMultiSelect {
                            width: parent.width
                            placeholder: "Sélectionner des catégories…"
                            items: root.draft ? root.draft.categoryChoices : []
                            selection: root.draft ? root.draft.newSubCategoryParentIDs : []
                            onEdited: (ids) => root.draft.newSubCategoryParentIDs = ids
                        }
                    }
                    RowLayout {
                        width: parent.width
                        spacing: 12
                        TagNameField {
                            objectName: "newStockSubCategoryField"
                            Layout.fillWidth: true
                            placeholderText: "Nouvelle sous-catégorie"
                            text: root.draft ? root.draft.newSubCategoryName : ""
                            onNameEdited: (name) => root.draft.newSubCategoryName = name
                            onAccepted: root.draft.addSubCategory()
                        }
                        AddTile {
                            objectName: "addStockSubCategoryButton"
                            enabledForInput: root.draft ? root.draft.canAddSubCategory : false
                            onClicked: root.draft.addSubCategory()
                        }
                    }
                }
            }
        }
    }

    SettingsAccordionSection {
        sectionKey: "stockTags"
        symbol: "tag"
        title: root.values.labelTags || ""
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        TagListEditor {
            width: parent.width
            model: root.draft ? root.draft.tags : null
            placeholder: "Nouveau tag"
        }
    }

    SettingsAccordionSection {
        sectionKey: "stockSubTags"
        symbol: "tag.square"
        title: root.values.labelSubTags || ""
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 12
            InfoBox {
                visible: !root.draft || root.draft.tagCount === 0
                message: "Créez d'abord des tags dans la section « Tags » ci-dessus, puis revenez ici pour ajouter des sous-tags."
            }
            Column {
                visible: root.draft && root.draft.tagCount > 0
                width: parent.width
                spacing: 0
                Column {
                    id: subTagList
                    visible: root.draft && root.draft.subTags.length > 0
                    width: parent.width
                    height: visible ? root.draft.subTags.length * 104 : 0
                    Repeater {
                        model: root.draft ? root.draft.subTags : []
                        delegate: Column {
                            id: subTagRow
                            required property var modelData
                            required property int index
                            width: subTagList.width
                            height: 104
                            spacing: 6
                            topPadding: 4
                            RowLayout {
                                width: parent.width
                                spacing: 8
                                DragHandle {
                                    row: subTagRow.index
                                    count: root.draft.subTags.length
                                    rowHeight: 104
                                    onMoveTo: (target) => root.draft.moveSubTag(subTagRow.index, target)
                                }
                                TagNameField {
                                    Layout.fillWidth: true
                                    placeholderText: "Nom du sous-tag"
                                    text: subTagRow.modelData.name
                                    onNameEdited: (name) => root.draft.renameSubTag(subTagRow.index, subTagRow.modelData.id, name)
                                    Keys.onUpPressed: (event) => { event.accepted = (event.modifiers & Qt.AltModifier); if (event.accepted) root.draft.moveSubTag(subTagRow.index, subTagRow.index - 1) }
                                    Keys.onDownPressed: (event) => { event.accepted = (event.modifiers & Qt.AltModifier); if (event.accepted) root.draft.moveSubTag(subTagRow.index, subTagRow.index + 1) }
                                }
                                TrashTile { onClicked: root.draft.deleteSubTag(subTagRow.modelData.id) }
                            }
                            Swatches {
                                x: 20
                                selected: subTagRow.modelData.colorOption
                                onPicked: (option) => root.draft.setSubTagColor(subTagRow.modelData.id, option)
                            }
                            DropdownMultiSelect {
                                x: 20
                                width: parent.width - 20
                                placeholder: "Tags parents…"
                                items: root.draft.tagChoices
                                selection: subTagRow.modelData.parentTagIDs
                                onEdited: (ids) => root.draft.setSubTagParents(subTagRow.modelData.id, ids)
                            }
                        }
                    }
                }
                Column {
                    width: parent.width
                    topPadding: 8
                    spacing: 8
                    Column {
                        width: parent.width
                        spacing: 4
                        Text { text: "Tags parents"; font.pixelSize: 12; font.weight: Font.Medium; color: Appearance.secondaryTextColor }
                        DropdownMultiSelect {
                            width: parent.width
                            placeholder: "Sélectionner des tags…"
                            items: root.draft ? root.draft.tagChoices : []
                            selection: root.draft ? root.draft.newSubTagParentTagIDs : []
                            onEdited: (ids) => root.draft.newSubTagParentTagIDs = ids
                        }
                    }
                    RowLayout {
                        width: parent.width
                        spacing: 10
                        Swatches {
                            selected: root.draft ? root.draft.newSubTagColor : "blue"
                            onPicked: (option) => root.draft.newSubTagColor = option
                        }
                        TagNameField {
                            objectName: "newStockSubTagField"
                            Layout.fillWidth: true
                            placeholderText: "Nouveau sous-tag"
                            text: root.draft ? root.draft.newSubTagName : ""
                            onNameEdited: (name) => root.draft.newSubTagName = name
                            onAccepted: root.draft.addSubTag()
                        }
                        AddTile {
                            objectName: "addStockSubTagButton"
                            enabledForInput: root.draft ? root.draft.canAddSubTag : false
                            onClicked: root.draft.addSubTag()
                        }
                    }
                }
            }
        }
    }

    SettingsAccordionSection {
        sectionKey: "stockLabels"
        symbol: "pencil"
        title: "Noms des filtres"
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 10
            topPadding: 4
            bottomPadding: 4
            Text {
                width: parent.width
                text: "Personnalisez les noms affichés dans les filtres et les formulaires."
                wrapMode: Text.WordWrap
                font.pixelSize: 11
                color: Appearance.secondaryTextColor
            }
            Repeater {
                model: [["Catégories", "labelCategories"], ["Sous-catégories", "labelSubCategories"],
                        ["Tags", "labelTags"], ["Sous-tags", "labelSubTags"]]
                delegate: RowLayout {
                    required property var modelData
                    width: parent.width
                    spacing: 10
                    Text {
                        Layout.preferredWidth: 130
                        text: modelData[0]
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Appearance.secondaryTextColor
                    }
                    SettingsTextField {
                        objectName: "stockLabel_" + modelData[1]
                        Layout.fillWidth: true
                        caption: modelData[0]
                        value: root.values[modelData[1]] !== undefined ? root.values[modelData[1]] : ""
                        onEdited: (text) => root.draft.setLabel(modelData[1], text)
                    }
                }
            }
        }
    }

    SettingsAccordionSection {
        sectionKey: "stockThresholds"
        symbol: "dial.low"
        title: "Seuils de stock"
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        RowLayout {
            width: parent.width
            spacing: 12
            LayoutRepeater {
                // Two cards, each following its draft value through `card`.
                model: root.draft ? 2 : 0
                delegate: Rectangle {
                    id: thresholdCard
                    required property int index
                    readonly property stockThresholdCard card: index === 0 ? root.draft.outOfStockCard : root.draft.lowStockCard
                    readonly property color tint: Appearance.tagColor(card.tone)
                    Layout.fillWidth: true
                    implicitHeight: cardColumn.implicitHeight + 28
                    radius: 14
                    color: Appearance.subtleFill
                    border.width: 1
                    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.2)
                    Column {
                        id: cardColumn
                        anchors.centerIn: parent
                        spacing: 10
                        Row {
                            spacing: 5
                            SymbolIcon { symbol: thresholdCard.card.symbol; size: 11; color: thresholdCard.tint; opacity: 0.85 }
                            Text {
                                text: thresholdCard.card.title
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                color: thresholdCard.tint
                                opacity: 0.85
                            }
                        }
                        Row {
                            spacing: 8
                            Text {
                                objectName: "thresholdValue_" + thresholdCard.card.field
                                width: Math.max(30, implicitWidth)
                                anchors.verticalCenter: parent.verticalCenter
                                text: thresholdCard.card.value
                                textFormat: Text.PlainText
                                font.pixelSize: 22
                                font.weight: Font.Bold
                                color: Appearance.primaryTextColor
                            }
                            KeyButton {
                                objectName: "thresholdMinus_" + thresholdCard.card.field
                                width: 26
                                height: 22
                                anchors.verticalCenter: parent.verticalCenter
                                accessibleName: "Diminuer"
                                enabledForInput: thresholdCard.card.canDecrease
                                opacity: enabledForInput ? 1 : 0.4
                                onClicked: root.draft.stepThreshold(thresholdCard.card.field, -1)
                                Rectangle { anchors.fill: parent; z: -1; radius: 6; color: Appearance.subtleFill; border.width: 1; border.color: Appearance.adaptiveColor(0.1, 0.12) }
                                SymbolIcon { anchors.centerIn: parent; symbol: "minus"; size: 11; color: Appearance.primaryTextColor }
                            }
                            KeyButton {
                                objectName: "thresholdPlus_" + thresholdCard.card.field
                                width: 26
                                height: 22
                                anchors.verticalCenter: parent.verticalCenter
                                accessibleName: "Augmenter"
                                enabledForInput: thresholdCard.card.canIncrease
                                opacity: enabledForInput ? 1 : 0.4
                                onClicked: root.draft.stepThreshold(thresholdCard.card.field, 1)
                                Rectangle { anchors.fill: parent; z: -1; radius: 6; color: Appearance.subtleFill; border.width: 1; border.color: Appearance.adaptiveColor(0.1, 0.12) }
                                SymbolIcon { anchors.centerIn: parent; symbol: "plus"; size: 11; color: Appearance.primaryTextColor }
                            }
                        }
                        Text { text: "unités ou moins"; font.pixelSize: 10; color: Appearance.secondaryTextColor }
                    }
                }
            }
        }
    }
}
