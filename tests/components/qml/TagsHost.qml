import QtQuick
import QtQuick.Layouts
import VelbraZevi

// Tag chips, a tag list editor and a status list over real drafts.
Item {
    id: host
    width: 700
    height: 900
    property var tags: []
    required property TagListEditorModel draft
    required property TagListEditorModel statuses

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        TagChipsRow { objectName: "chipsRow"; tags: host.tags }
        TagChipsInfoRow { objectName: "infoRow"; label: "Tags"; tags: host.tags }
        TagListEditor { objectName: "editor"; model: host.draft; placeholder: "Nouveau tag" }
        Repeater {
            model: host.statuses
            delegate: StatusEditorRow { editor: host.statuses; Layout.fillWidth: true }
        }
        Item { Layout.fillHeight: true }
    }
}
