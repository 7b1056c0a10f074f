import QtQuick
import VelbraZevi

// A record's tags as chips: up to four, then "+N" for the others. Takes no room
// without tags.
Row {
    id: root
    property var tags: []
    // The width the row may take (for example the card's): the narrow chips keep
    // their width and the widest share the rest, their names cut to fit. -1: each
    // chip at most 180 points.
    property real availableWidth: -1
    readonly property int shownCount: RecordViews.rowChipCount(tags.length)
    readonly property var naturalWidths: {
        const widths = []
        for (let i = 0; i < chips.count && tags.length >= 0; ++i) {
            const chip = chips.itemAt(i)
            if (chip)
                widths.push(chip.naturalWidth)
        }
        return widths
    }
    readonly property real widthCap: availableWidth < 0 ? -1
        : RecordViews.sharedWidthCap(naturalWidths, availableWidth - spacing * (shownCount - 1)
                                     - (overflowChip.visible ? overflowChip.implicitWidth + spacing : 0))

    objectName: "tagChipsRow"
    visible: tags.length > 0
    spacing: 6

    // A count, not a slice of the tags: a new list at each change of the
    // record made every chip again, and one still being made with its page
    // was torn down half made (« Cannot create delegate »).
    Repeater {
        id: chips
        model: root.shownCount
        delegate: TagChip {
            required property int index
            anchors.verticalCenter: parent.verticalCenter
            tag: index < root.tags.length ? root.tags[index] : ({})
            maximumWidth: root.availableWidth < 0 ? 180 : root.widthCap < 0 ? naturalWidth : Math.max(40, root.widthCap)
        }
    }
    Rectangle {
        id: overflowChip
        objectName: "tagOverflowChip"
        visible: root.tags.length > root.shownCount
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: overflow.implicitWidth + 16
        implicitHeight: overflow.implicitHeight + 10
        radius: height / 2
        color: Appearance.subtleFill
        Text {
            id: overflow
            objectName: "tagOverflowText"
            anchors.centerIn: parent
            text: "+" + (root.tags.length - root.shownCount)
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Appearance.secondaryTextColor
        }
    }
}
