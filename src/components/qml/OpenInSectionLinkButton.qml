import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The label of a link that opens a record in its section (wrap it in a button).
Rectangle {
    id: root
    property string title: ""

    objectName: "openInSectionLink"
    Layout.fillWidth: true
    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 20
    radius: 14
    color: Appearance.subtleFill

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 8
        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            font.underline: true
            color: Appearance.primaryTextColor
        }
        SymbolIcon {
            symbol: "arrow.up.right.square"
            size: 13
            color: Appearance.primaryTextColor
            opacity: 0.6
        }
    }
}
