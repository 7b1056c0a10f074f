import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The empty state of a list page: a large faint symbol, a title, a message,
// and a first-record button when `buttonTitle` is set.
ColumnLayout {
    id: root
    property string symbol: ""
    property string title: ""
    property string message: ""
    property string buttonTitle: ""
    signal buttonClicked()
    spacing: 14

    Item { Layout.fillHeight: true }
    SymbolIcon {
        Layout.alignment: Qt.AlignHCenter
        symbol: root.symbol
        size: 42
        color: Appearance.secondaryTextColor
        opacity: 0.5
    }
    Text {
        objectName: "emptyStateTitle"
        Layout.alignment: Qt.AlignHCenter
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Appearance.primaryTextColor
    }
    Text {
        objectName: "emptyStateMessage"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 320
        Layout.preferredWidth: Math.min(320, implicitWidth)
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 12
        color: Appearance.secondaryTextColor
    }
    AccentCapsuleButton {
        objectName: "emptyStateButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 6
        visible: root.buttonTitle.length > 0
        text: root.buttonTitle
        onClicked: root.buttonClicked()
    }
    Item { Layout.fillHeight: true }
}
