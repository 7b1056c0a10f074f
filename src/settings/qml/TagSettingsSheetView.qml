import QtQuick
import QtQuick.Layouts
import VelbraZevi

// "Paramètres clients" / "Paramètres catalogue": the section's tags, renamed,
// recoloured, reordered, deleted or added in a draft saved by "Enregistrer".
SettingsSheetFrame {
    id: root
    objectName: "tagSettingsSheet"
    readonly property TagSettingsSheet draft: settings
        ? (kind === "serviceSettings" ? settings.serviceTagSettings : settings.clientTagSettings) : null
    sheet: draft
    heading: draft ? draft.title : ""
    implicitHeight: 420

    TagSettingsSheetBody {
        Layout.fillWidth: true
        model: root.draft ? root.draft.tags : null
        placeholder: root.draft ? root.draft.placeholder : "Nouveau tag"
    }
}
