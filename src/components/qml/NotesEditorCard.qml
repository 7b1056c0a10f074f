import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A caption over a multi-line text editor on a faint card.
//   NotesEditorCard { caption: "Notes"; text: form.notes; onEdited: (text) => form.notes = text }
ColumnLayout {
    id: root
    property string caption: "Notes"
    property string text: ""
    property real minimumHeight: 80
    signal edited(string text)

    objectName: "notesEditorCard"
    Layout.fillWidth: true
    spacing: 6

    Text {
        objectName: "notesEditorCaption"
        text: root.caption
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Appearance.secondaryTextColor
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(root.minimumHeight, area.implicitHeight + 16)
        radius: 10
        color: Appearance.subtleFill

        ScrollView {
            anchors.fill: parent
            anchors.margins: 8
            TabbingTextArea {
                id: area
                objectName: "notesEditorArea"
                text: root.text
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                padding: 0
                background: null
                font.pixelSize: 13
                color: Appearance.primaryTextColor
                selectionColor: Appearance.accentColor
                onTextChanged: if (text !== root.text) root.edited(text)
            }
        }
    }
}
