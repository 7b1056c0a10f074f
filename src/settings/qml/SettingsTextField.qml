import QtQuick
import QtQuick.Controls
import VelbraZevi

// A single-line field of a settings sheet: its label (the placeholder text
// unless `caption` is given) stays written at the top of the field once it is
// filled; every keystroke is handed over as typed.
TextField {
    id: root
    property string value: ""
    property string caption: placeholderText
    signal edited(string text)

    width: parent ? parent.width : implicitWidth
    text: value
    font.pixelSize: 13
    color: Appearance.primaryTextColor
    placeholderTextColor: "transparent"
    selectByMouse: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 22
    bottomPadding: 7
    background: Rectangle {
        radius: 8
        color: Appearance.subtleFill
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? Appearance.accentColor : Appearance.adaptiveColor(0.08, 0.1)
        Text {
            objectName: "settingsFieldCaption"
            x: root.leftPadding
            y: 6
            width: parent.width - root.leftPadding - root.rightPadding
            text: root.caption
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Appearance.secondaryTextColor
        }
    }
    onTextEdited: root.edited(text)
}
