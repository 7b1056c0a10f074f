import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The empty state of a list tab of a detail panel: a symbol in a faint circle
// over a centred message.
Item {
    id: root
    property string symbol: ""
    property string message: ""

    objectName: "detailEmptyState"
    Layout.fillWidth: true
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 36

    Column {
        id: column
        y: 18
        width: root.width
        spacing: 12
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            radius: 24
            color: Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g,
                           Appearance.secondaryTextColor.b, Appearance.secondaryTextColor.a * 0.08)
            SymbolIcon {
                anchors.centerIn: parent
                symbol: root.symbol
                size: 20
                color: Appearance.secondaryTextColor
                opacity: 0.55
            }
        }
        Text {
            objectName: "detailEmptyMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Appearance.secondaryTextColor
            opacity: 0.7
        }
    }
}
