import QtQuick
import QtQuick.Controls
import VelbraZevi

// The name field of a tag or status row; every keystroke is written.
TextField {
    id: root
    signal nameEdited(string name)

    objectName: "tagNameField"
    font.pixelSize: 13
    color: Appearance.primaryTextColor
    placeholderTextColor: Appearance.secondaryTextColor
    selectByMouse: true
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    background: Rectangle {
        radius: 6
        color: Appearance.subtleFill
        border.width: 1
        border.color: root.activeFocus ? Qt.rgba(Appearance.accentColor.r, Appearance.accentColor.g, Appearance.accentColor.b, 0.6)
                                       : Appearance.adaptiveColor(0.08, 0.1)
    }
    onTextEdited: root.nameEdited(text)
}
