import QtQuick
import QtQuick.Layouts
import VelbraZevi

// A section title over the record's notes (or "Aucune note.") on a faint card.
ColumnLayout {
    id: root
    property string title: "Notes"
    property string notes: ""

    objectName: "notesDisplayCard"
    Layout.fillWidth: true
    spacing: 8

    Text {
        objectName: "notesDisplayTitle"
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Appearance.primaryTextColor
        opacity: 0.75
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: notesText.implicitHeight + 28
        radius: 16
        color: Appearance.subtleFill
        Text {
            id: notesText
            objectName: "notesDisplayText"
            x: 14
            y: 14
            width: parent.width - 28
            // Only an empty text is "no note": blanks are shown as they are.
            text: root.notes.length === 0 ? "Aucune note." : root.notes
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: Appearance.secondaryTextColor
        }
    }
}
