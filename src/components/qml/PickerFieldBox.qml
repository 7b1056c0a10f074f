import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The box around the label of a picker button in a form: the text (or the
// items given as content), then the up-down chevron, on a faint card.
Rectangle {
    id: root
    property string text: ""
    default property alias content: custom.data

    objectName: "pickerFieldBox"
    Layout.fillWidth: true
    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 12
    radius: 8
    color: Appearance.subtleFill

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 4
        Text {
            objectName: "pickerFieldText"
            visible: root.text.length > 0
            text: root.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            Layout.fillWidth: custom.children.length === 0
            font.pixelSize: 13
            color: Appearance.primaryTextColor
        }
        RowLayout {
            id: custom
            visible: children.length > 0
            Layout.fillWidth: true
            spacing: 4
        }
        SymbolIcon {
            symbol: "chevron.up.chevron.down"
            size: 11
            color: Appearance.secondaryTextColor
        }
    }
}
