import QtQuick
import QtQuick.Layouts
import VelbraZevi

// A label-and-value row of a detail panel on a faint rounded card.
Rectangle {
    id: root
    property string label: ""
    property string value: ""

    objectName: "detailInfoRow"
    Layout.fillWidth: true
    // Not from the row: the value's width follows the row's own width, and a
    // width read back from it made the layouts loop.
    implicitWidth: label.implicitWidth + 28 + 120
    implicitHeight: row.implicitHeight + 20
    radius: 14
    color: Appearance.subtleFill

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 8
        Text {
            id: label
            objectName: "detailInfoLabel"
            Layout.alignment: Qt.AlignTop
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Appearance.primaryTextColor
            opacity: 0.75
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 0 }
        Text {
            objectName: "detailInfoValue"
            Layout.maximumWidth: root.width * 0.65
            text: root.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            font.pixelSize: 13
            color: Appearance.secondaryTextColor
        }
    }
}
