import QtQuick
import VelbraZevi

// An empty state of the calendar's side panel: a symbol, a title and a message.
Column {
    id: root
    objectName: "calendarEmptyState"
    property string symbol
    property string title
    property string message
    property string secondMessage
    readonly property color secondary: Appearance.adaptiveColor(0.62, 0.65)
    topPadding: 20
    spacing: 14

    SymbolIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        symbol: root.symbol
        size: 42
        color: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.5)
    }
    Text {
        objectName: "calendarEmptyTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Appearance.primaryTextColor
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(320, root.width)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.message
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: root.secondary
    }
    Rectangle {
        visible: root.secondMessage !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        width: 60
        height: 1
        color: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.18)
    }
    Text {
        visible: root.secondMessage !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(320, root.width)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.secondMessage
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: root.secondary
    }
}
