import QtQuick
import VelbraZevi

// A step's message: the warning symbol and the text, in red. Centred under
// its card, or along the leading edge of its group.
Item {
    id: root
    property string text: ""
    property bool leading: false

    readonly property color red: Qt.rgba(0.95, 0.4, 0.35, 1)

    width: parent ? parent.width : 0
    implicitHeight: row.height
    visible: text !== ""

    Row {
        id: row
        x: root.leading ? 0 : Math.max(0, (root.width - width) / 2)
        width: Math.min(implicitWidth, root.width)
        spacing: 6
        SymbolIcon {
            id: mark
            y: Math.max(0, (label.lineHeightPx - height) / 2)
            symbol: "exclamationmark.triangle.fill"
            size: 12
            color: root.red
        }
        Text {
            id: label
            readonly property real lineHeightPx: font.pixelSize * 1.25
            objectName: "wizardMessage"
            width: Math.min(implicitWidth, root.width - mark.width - row.spacing)
            wrapMode: Text.Wrap
            text: root.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.red
        }
    }
}
