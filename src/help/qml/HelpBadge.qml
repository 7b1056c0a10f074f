import QtQuick

// A small label in one tint: its text, a lighter fill and a capsule outline.
Rectangle {
    id: root
    property string label: ""
    property color tint: "white"

    implicitWidth: text.implicitWidth + 18
    implicitHeight: text.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
    border.width: 1
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.25)

    Text {
        id: text
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: root.tint
    }
}
