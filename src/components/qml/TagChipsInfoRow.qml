import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The tags row of a detail panel: the label, then the compact chips (the first
// three and "+N" when there are four or more).
RowLayout {
    id: root
    property string label: "Tags"
    property var tags: []
    readonly property int shownCount: RecordViews.infoRowChipCount(tags.length)

    objectName: "tagChipsInfoRow"
    Layout.fillWidth: true
    spacing: 8

    Text {
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Appearance.secondaryTextColor
    }
    Item { Layout.fillWidth: true }
    TagPickerChips {
        tags: root.tags.slice(0, root.shownCount)
        hiddenCount: root.tags.length - root.shownCount
        allTags: root.tags
    }
}
