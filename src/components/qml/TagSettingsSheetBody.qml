import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The body of a client or service tag settings sheet: the tag list editor of
// the sheet's draft.
ColumnLayout {
    id: root
    property TagListEditorModel model: null
    property string placeholder: "Nouveau tag"

    objectName: "tagSettingsSheetBody"
    Layout.fillWidth: true
    spacing: 0

    TagListEditor {
        Layout.fillWidth: true
        model: root.model
        placeholder: root.placeholder
    }
}
