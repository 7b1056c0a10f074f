import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The classification pickers of a stock item or an expense: categories
// always, then the sub-categories, tags and sub-tags that `choices` offers
// for the choices above (worked out by the owner of the selection).
ColumnLayout {
    id: root
    required property classificationChoices choices
    property var categoryIDs: []
    property var subCategoryIDs: []
    property var tagIDs: []
    property var subTagIDs: []
    property bool showsSubTags: true
    // Only the categories, without their caption.
    property bool categoriesOnly: false
    property real captionSize: 11
    // Spacing between the blocks, and between a caption and its dropdown.
    property real blockSpacing: 12
    property real captionSpacing: 8
    signal categoriesEdited(var ids)
    signal subCategoriesEdited(var ids)
    signal tagsEdited(var ids)
    signal subTagsEdited(var ids)

    objectName: "stockClassificationPickers"
    spacing: blockSpacing

    ColumnLayout {
        Layout.fillWidth: true
        spacing: root.captionSpacing
        Text {
            visible: !root.categoriesOnly
            text: "Catégories"
            font.pixelSize: root.captionSize
            font.weight: Font.DemiBold
            color: Appearance.secondaryTextColor
        }
        DropdownMultiSelect {
            objectName: "stockCategoriesPicker"
            Layout.fillWidth: true
            enabled: root.choices.categories.length > 0
            items: root.choices.categories
            placeholder: root.choices.categories.length > 0 ? "Sélectionner des catégories…" : "Aucune catégorie créée"
            selection: root.categoryIDs
            onEdited: (ids) => root.categoriesEdited(ids)
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: root.captionSpacing
        visible: !root.categoriesOnly && root.choices.subCategories.length > 0
        Text {
            text: "Sous-catégories"
            font.pixelSize: root.captionSize
            font.weight: Font.DemiBold
            color: Appearance.secondaryTextColor
        }
        DropdownMultiSelect {
            objectName: "stockSubCategoriesPicker"
            Layout.fillWidth: true
            items: root.choices.subCategories
            placeholder: "Sélectionner des sous-catégories…"
            selection: root.subCategoryIDs
            onEdited: (ids) => root.subCategoriesEdited(ids)
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: root.captionSpacing
        visible: !root.categoriesOnly && root.choices.tags.length > 0
        Text {
            text: "Tags"
            font.pixelSize: root.captionSize
            font.weight: Font.DemiBold
            color: Appearance.secondaryTextColor
        }
        DropdownMultiSelect {
            objectName: "stockTagsPicker"
            Layout.fillWidth: true
            items: root.choices.tags
            placeholder: "Sélectionner des tags…"
            selection: root.tagIDs
            onEdited: (ids) => root.tagsEdited(ids)
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: root.captionSpacing
        visible: !root.categoriesOnly && root.showsSubTags && root.choices.subTags.length > 0
        Text {
            text: "Sous-tags"
            font.pixelSize: root.captionSize
            font.weight: Font.DemiBold
            color: Appearance.secondaryTextColor
        }
        DropdownMultiSelect {
            objectName: "stockSubTagsPicker"
            Layout.fillWidth: true
            items: root.choices.subTags
            placeholder: "Sélectionner des sous-tags…"
            selection: root.subTagIDs
            onEdited: (ids) => root.subTagsEdited(ids)
        }
    }
}
