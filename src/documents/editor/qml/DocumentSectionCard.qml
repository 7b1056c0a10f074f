import QtQuick
import QtQuick.Layouts
import VelbraZevi

// A titled card of the document form: the small title, then the content, on
// a faint rounded background.
Rectangle {
    id: root
    property string title: ""
    default property alias content: body.data

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 28
    radius: 14
    color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.04) : Qt.rgba(1, 1, 1, 0.05)

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 10
        Text {
            visible: root.title.length > 0
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Appearance.secondaryTextColor
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 10
        }
    }
}
