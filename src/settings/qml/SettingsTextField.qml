import QtQuick
import QtQuick.Controls
import VelbraZevi

// A single-line field of a settings sheet: the placeholder is its label, every
// keystroke is handed over as typed.
TextField {
    id: root
    property string value: ""
    signal edited(string text)

    width: parent ? parent.width : implicitWidth
    text: value
    font.pixelSize: 13
    color: Appearance.primaryTextColor
    placeholderTextColor: Appearance.secondaryTextColor
    selectByMouse: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 7
    bottomPadding: 7
    background: Rectangle {
        radius: 8
        color: Appearance.subtleFill
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? Appearance.accentColor : Appearance.adaptiveColor(0.08, 0.1)
    }
    onTextEdited: root.edited(text)
}
