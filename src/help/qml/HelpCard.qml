import QtQuick

// A framed card of a help page: an emoji and a title, then its text.
Rectangle {
    id: root
    property string cardTitle: ""
    property string cardIcon: ""
    property string cardContent: ""

    objectName: "helpCard"
    implicitHeight: column.implicitHeight + 28
    radius: 10
    color: Qt.rgba(1, 1, 1, 0.04)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.08)

    Column {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 5
        Row {
            spacing: 5
            Text {
                visible: root.cardIcon.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: root.cardIcon
                textFormat: Text.PlainText
                font.family: "Noto Color Emoji"
                font.pixelSize: 13
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.cardTitle
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: "white"
            }
        }
        Text {
            visible: root.cardContent.length > 0
            width: parent.width
            text: root.cardContent
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Qt.rgba(1, 1, 1, 0.55)
        }
    }
}
