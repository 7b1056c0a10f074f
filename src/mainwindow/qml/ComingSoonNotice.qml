import QtQuick
import QtQuick.Layouts
import VelbraZevi

// What a page not built yet says, in the middle of its area.
ColumnLayout {
    id: root
    objectName: "comingSoonNotice"
    property string title: ""
    property string message: "Cette partie arrive bientôt dans une prochaine version de Velbra Zevi."
    property string symbol: "hourglass"
    property color textColor: Appearance.primaryTextColor
    property color secondaryColor: Appearance.secondaryTextColor

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 420, 420)
    spacing: 12

    SymbolIcon {
        Layout.alignment: Qt.AlignHCenter
        symbol: root.symbol
        size: 40
        color: root.secondaryColor
    }
    Text {
        objectName: "comingSoonTitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 22
        font.weight: Font.Bold
        color: root.textColor
    }
    Text {
        objectName: "comingSoonMessage"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.message
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: root.secondaryColor
    }
}
