import QtQuick
import QtQuick.Controls
import VelbraZevi

// Every tag of a record, whole, under "Tous les tags". The rows are made as
// they come into sight: a record may carry a great many tags.
ListView {
    id: root
    property var tags: []
    // As wide as the longest of the first names, as the list was before it
    // made its rows lazily; a longer name further down wraps.
    readonly property real namesWidth: {
        let widest = titleMetrics.advanceWidth("Tous les tags")
        const n = Math.min(tags.length, 60)
        for (let i = 0; i < n; ++i)
            widest = Math.max(widest, 14 + nameMetrics.advanceWidth(tags[i].name))
        return widest
    }

    objectName: "tagsOverflowPopover"
    implicitWidth: Math.max(180, Math.min(260, namesWidth + 32))
    implicitHeight: Math.min(contentHeight + topMargin + bottomMargin, 420)
    clip: true
    topMargin: 16
    bottomMargin: 16
    leftMargin: 16
    rightMargin: 16
    spacing: 10
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
    model: tags

    FontMetrics { id: nameMetrics; font.pixelSize: 13 }
    FontMetrics { id: titleMetrics; font.pixelSize: 13; font.weight: Font.Bold }

    header: Text {
        width: root.width - 32
        bottomPadding: 10
        text: "Tous les tags"
        font.pixelSize: 13
        font.weight: Font.Bold
        color: Appearance.primaryTextColor
    }
    delegate: Row {
        required property var modelData
        width: root.width - 32
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: Appearance.tagColor(parent.modelData.colorOption)
        }
        Text {
            objectName: "overflowTagName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - 14)
            text: parent.modelData.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Appearance.primaryTextColor
        }
    }
}
