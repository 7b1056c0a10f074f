import QtQuick
import VelbraZevi

// The header of a step: the badge in the step's colour over its title and
// subtitle (a line break in the subtitle starts a second line).
Column {
    id: root
    required property LaunchPalette look
    property color stepColor: look.accent
    property string symbol: ""
    property string title: ""
    property string subtitle: ""

    objectName: "stepHeader"
    width: parent ? parent.width : 0
    spacing: 16

    Rectangle {
        objectName: "stepIconBadge"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 60
        height: 60
        radius: 18
        color: root.look.withAlpha(root.stepColor, 0.15)
        SymbolIcon {
            anchors.centerIn: parent
            symbol: root.symbol
            size: 24
            color: root.stepColor
        }
    }
    Column {
        width: parent.width
        spacing: 6
        Text {
            objectName: "stepTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.weight: Font.Bold
            color: root.look.fg
        }
        Text {
            objectName: "stepSubtitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.subtitle
            textFormat: Text.PlainText
            font.pixelSize: 13
            lineHeight: 1.1
            color: root.look.fgMixed(0.5, 0.55)
        }
    }
}
