import QtQuick
import QtQuick.Layouts
import VelbraZevi

// "Paramètres activités": the two category titles, the project statuses and
// the tags of each category.
SettingsSheetFrame {
    id: root
    objectName: "projectSettingsSheet"
    readonly property ProjectSettingsSheet draft: settings ? settings.projectSettings : null
    sheet: draft
    heading: "Paramètres activités"
    skeletonCollapsedCount: 3

    SettingsAccordionSection {
        sectionKey: "types"
        symbol: "folder"
        title: "Catégories"
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 10
            Repeater {
                model: 2
                delegate: Rectangle {
                    required property int index
                    width: parent.width
                    implicitHeight: titleRow.implicitHeight + 18
                    radius: 12
                    color: Appearance.subtleFill
                    RowLayout {
                        id: titleRow
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 12
                        SymbolIcon {
                            Layout.preferredWidth: 18
                            symbol: "folder"
                            size: 14
                            color: Appearance.secondaryTextColor
                        }
                        SettingsTextField {
                            objectName: "categoryTitleField" + index
                            Layout.fillWidth: true
                            placeholderText: index === 0 ? "Catégorie 1 (ex : Clients)" : "Catégorie 2 (ex : Autre)"
                            value: root.draft ? root.draft.typeOptions[index] || "" : ""
                            onEdited: (text) => root.draft.setCategoryTitle(index, text)
                        }
                    }
                }
            }
        }
    }

    SettingsAccordionSection {
        sectionKey: "statuses"
        symbol: "flag"
        title: "Statuts"
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        Column {
            width: parent.width
            spacing: 10
            Repeater {
                model: root.draft ? root.draft.statuses : null
                delegate: StatusEditorRow {
                    editor: root.draft.statuses
                    width: parent.width
                }
            }
        }
    }

    SettingsAccordionSection {
        sectionKey: "clientTags"
        symbol: "briefcase"
        title: "Tags — " + (root.draft ? root.draft.firstCategoryTitle : "")
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        TagListEditor {
            width: parent.width
            model: root.draft ? root.draft.clientTags : null
            placeholder: "Nouveau tag " + (root.draft ? root.draft.firstCategoryTitle.toLowerCase() : "")
        }
    }

    SettingsAccordionSection {
        sectionKey: "personalTags"
        symbol: "person"
        title: "Tags — " + (root.draft ? root.draft.secondCategoryTitle : "")
        isOpen: root.draft && root.draft.openSection === sectionKey
        onToggled: root.draft.toggleSection(sectionKey)
        TagListEditor {
            width: parent.width
            model: root.draft ? root.draft.personalTags : null
            placeholder: "Nouveau tag " + (root.draft ? root.draft.secondCategoryTitle.toLowerCase() : "")
        }
    }
}
