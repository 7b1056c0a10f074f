import QtQuick
import QtQuick.Layouts
import VelbraZevi

// A statistic card: title, value and an optional subtitle that greys the value.
Rectangle {
    id: root
    property string title: ""
    property string value: ""
    property string subtitle: ""
    property color tint: Appearance.accentColor
    // The figure is being worked out: a dash under a sweeping light.
    property bool isLoading: false

    objectName: "accountingStatCard"
    Layout.fillWidth: true
    Layout.preferredWidth: 100
    implicitHeight: 160
    Layout.minimumHeight: 160
    Layout.maximumHeight: 160
    radius: 24
    color: Appearance.panelSurfaceColor

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        anchors.topMargin: 24
        anchors.bottomMargin: 24
        spacing: 16
        Item { Layout.fillHeight: true }
        Text {
            objectName: "statCardTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: Appearance.secondaryTextColor
        }
        Text {
            objectName: "statCardValue"
            Layout.fillWidth: true
            text: root.isLoading ? "—" : root.value
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 19
            font.pixelSize: 30
            font.weight: Font.Bold
            elide: Text.ElideRight
            color: root.subtitle.length > 0
                   ? Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g,
                             Appearance.secondaryTextColor.b, Appearance.secondaryTextColor.a * 0.35)
                   : root.tint
        }
        Text {
            visible: root.subtitle.length > 0
            Layout.fillWidth: true
            text: root.subtitle
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 11
            font.weight: Font.Medium
            color: Appearance.secondaryTextColor
            opacity: 0.55
        }
        Item { Layout.fillHeight: true }
    }
    Shimmer { isActive: root.isLoading; cornerRadius: 24 }
}
