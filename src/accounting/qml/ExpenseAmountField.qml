import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// An amount of the expense form: its label over a field and "€". Any text is
// accepted as typed; the saves read it, and a text they would refuse says why
// under the field.
ColumnLayout {
    id: root
    property string label: ""
    property string text: ""
    property bool fieldEnabled: true
    property string refusal: ""
    signal edited(string text)

    Layout.fillWidth: true
    spacing: 8
    Text {
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Appearance.secondaryTextColor
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        ExpenseTextField {
            id: field
            objectName: root.objectName + "Field"
            Layout.fillWidth: true
            placeholderText: "0,00"
            text: root.text
            enabled: root.fieldEnabled
            opacity: root.fieldEnabled ? 1 : 0.5
            onTextEdited: root.edited(text)
        }
        Text {
            text: "€"
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: Appearance.primaryTextColor
            opacity: 0.8
        }
    }
    Text {
        objectName: root.objectName + "Refusal"
        visible: root.refusal !== ""
        Layout.fillWidth: true
        text: root.refusal
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 11
        color: Appearance.systemRed
    }
}
