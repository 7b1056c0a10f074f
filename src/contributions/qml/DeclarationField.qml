import QtQuick
import QtQuick.Controls
import VelbraZevi

// A text field of the declaration forms: padding 10 on the faint fill,
// rounded 10, the accent border while it has the focus. A refusal of the
// typed text is written in red inside the box, under the text.
TextField {
    id: root
    property string refusal: ""
    font.pixelSize: 13
    color: Appearance.primaryTextColor
    placeholderTextColor: Appearance.secondaryTextColor
    selectByMouse: true
    padding: 10
    bottomPadding: refusalText.visible ? 10 + refusalText.implicitHeight + 4 : 10
    background: Rectangle {
        radius: 10
        color: Appearance.subtleFill
        border.width: root.activeFocus || root.refusal !== "" ? 2 : 0
        border.color: root.refusal !== "" ? Appearance.systemRed : Appearance.accentColor
    }
    Text {
        id: refusalText
        objectName: root.objectName + "Refusal"
        visible: root.refusal !== ""
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.bottomMargin: 8
        text: root.refusal
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 11
        color: Appearance.systemRed
    }
}
