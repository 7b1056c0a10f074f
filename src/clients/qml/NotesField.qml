import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A caption over a multi-line text editor on a faint card. Tab and Shift+Tab
// leave the editor for the next or previous control instead of typing a tab.
ColumnLayout {
    id: root
    property string caption: "Notes"
    property string text: ""
    property real minimumHeight: 80
    property alias area: area
    signal edited(string text)

    Layout.fillWidth: true
    spacing: 6

    Text {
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
        border.width: area.activeFocus ? 2 : 0
        border.color: Appearance.accentColor
        TabbingTextArea {
            id: area
            anchors.fill: parent
            anchors.margins: 4
            text: root.text
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            font.pixelSize: 14
            color: Appearance.primaryTextColor
            background: null
            onTextChanged: if (text !== root.text) root.edited(text)
        }
    }
}
