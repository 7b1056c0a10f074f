import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A segmented choice between a few texts; `chosen` gives the text picked.
Rectangle {
    id: root
    property var options: []
    property string current: ""
    signal chosen(string option)

    implicitWidth: row.implicitWidth + 4
    implicitHeight: row.implicitHeight + 4
    radius: 9
    color: Appearance.subtleFill

    Row {
        id: row
        x: 2
        y: 2
        spacing: 2
        Repeater {
            model: root.options
            delegate: AbstractButton {
                id: segment
                required property string modelData
                objectName: "kindSegment"
                text: modelData
                focusPolicy: Qt.StrongFocus
                checkable: false
                implicitWidth: label.implicitWidth + 28
                implicitHeight: label.implicitHeight + 12
                Keys.onReturnPressed: clicked()
                onClicked: root.chosen(modelData)
                background: Rectangle {
                    radius: 7
                    color: root.current === segment.modelData
                           ? (Appearance.isLight ? "white" : Qt.rgba(1, 1, 1, 0.16)) : "transparent"
                    border.width: segment.visualFocus ? 2 : 0
                    border.color: Appearance.accentColor
                }
                contentItem: Text {
                    id: label
                    text: segment.modelData
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 13
                    font.weight: root.current === segment.modelData ? Font.DemiBold : Font.Normal
                    color: Appearance.primaryTextColor
                }
            }
        }
    }
}
