import QtQuick
import QtQuick.Layouts
import VelbraZevi

// One tag of a tag list editor: the drag handle, the name, the delete button,
// and the ten colours.
Item {
    id: root
    required property TagListEditorModel editor
    required property int index
    required property string identifier
    required property string name
    required property string colorOption

    objectName: "tagListEditorRow"
    implicitHeight: column.implicitHeight + 8

    ColumnLayout {
        id: column
        x: 0
        y: 4
        width: root.width
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            SymbolIcon {
                objectName: "dragHandle"
                symbol: "line.3.horizontal"
                size: 11
                color: Appearance.secondaryTextColor
                opacity: 0.4
            }
            TagNameField {
                Layout.fillWidth: true
                placeholderText: "Nom"
                text: root.name
                onNameEdited: (name) => root.editor.rename(root.index, root.identifier, name)
            }
            RowActionButton {
                objectName: "deleteTagButton"
                symbol: "trash"
                accessibleName: "Supprimer le tag " + root.name
                onClicked: root.editor.deleteDraftTag(root.identifier)
            }
        }
        TagColorSwatches {
            selectedOption: root.colorOption
            onPicked: (option) => root.editor.recolor(root.index, root.identifier, option)
        }
    }
}
