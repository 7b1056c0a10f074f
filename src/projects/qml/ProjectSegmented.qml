import QtQuick
import QtQuick.Controls
import VelbraZevi

// A segmented choice: `options` are {label, value}; `chosen` gives the value.
Rectangle {
    id: root
    property var options: []
    property var current
    signal chosen(var value)
    implicitWidth: row.implicitWidth + 4
    implicitHeight: 32
    radius: 9
    color: Appearance.subtleFill
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: root.options
            AbstractButton {
                id: segment
                required property var modelData
                objectName: "segment_" + modelData.value
                readonly property bool selected: root.current === modelData.value
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData.label
                checkable: true
                checked: selected
                implicitWidth: Math.max(90, label.implicitWidth + 28)
                implicitHeight: 28
                onClicked: root.chosen(modelData.value)
                background: Rectangle {
                    radius: 7
                    color: segment.selected ? (Appearance.isLight ? "white" : Qt.rgba(1, 1, 1, 0.16)) : "transparent"
                    border.width: segment.visualFocus ? 2 : 0
                    border.color: Appearance.accentColor
                }
                contentItem: Text {
                    id: label
                    text: segment.modelData.label
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 13
                    font.weight: segment.selected ? Font.DemiBold : Font.Normal
                    color: Appearance.primaryTextColor
                }
            }
        }
    }
}
