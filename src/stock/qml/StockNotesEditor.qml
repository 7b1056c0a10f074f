import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A caption over a multi-line notes editor on a faint card. Tab and
// Shift+Tab leave the editor for the next or previous control, so that the
// keyboard goes on through the form.
ColumnLayout {
    id: root
    property string caption: "Notes"
    property string text: ""
    property real minimumHeight: 80
    property real captionSize: 11
    signal edited(string text)

    objectName: "stockNotesEditor"
    spacing: 6

    Text {
        text: root.caption
        textFormat: Text.PlainText
        font.pixelSize: root.captionSize
        font.weight: Font.DemiBold
        color: Appearance.secondaryTextColor
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(root.minimumHeight, area.implicitHeight + 20)
        radius: 16
        color: Appearance.subtleFill
        border.width: area.activeFocus ? 2 : 0
        border.color: Appearance.accentColor

        ScrollView {
            anchors.fill: parent
            anchors.margins: 10
            TabbingTextArea {
                id: area
                objectName: "stockNotesArea"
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
