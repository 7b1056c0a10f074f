import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A caption over a one-line field on a faint rounded box. `edited` gives the
// text as typed; Return runs `accepted`.
ColumnLayout {
    id: root
    property string caption: ""
    property alias placeholder: input.placeholderText
    property string text: ""
    property alias field: input
    property alias trailing: trailingHolder.data
    // Said in red under the box when the typed text will not be read.
    property string refusal: ""
    signal edited(string text)
    signal accepted()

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
        implicitHeight: input.implicitHeight + 20
        radius: 10
        color: Appearance.subtleFill
        border.width: input.activeFocus ? 2 : 0
        border.color: Appearance.accentColor
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 8
            TextField {
                id: input
                Layout.fillWidth: true
                text: root.text
                onTextEdited: root.edited(text)
                onAccepted: root.accepted()
                font.pixelSize: 14
                color: Appearance.primaryTextColor
                placeholderTextColor: Appearance.adaptiveColor(0.4, 0.4)
                selectByMouse: true
                background: null
                leftPadding: 0
                rightPadding: 0
                topPadding: 0
                bottomPadding: 0
            }
            Row { id: trailingHolder }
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
