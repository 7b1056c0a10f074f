import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The empty state of a page or a list: a large faint symbol, a title, a
// message and, when `buttonTitle` is set, a first-record button, centred in
// the space it is given. The names let tests and tools find its parts.
Item {
    id: root
    property string symbol: ""
    property string title: ""
    property string message: ""
    property string buttonTitle: ""
    property string titleName: "emptyStateTitle"
    property string messageName: "emptyStateMessage"
    property string buttonName: "emptyStateButton"
    // A compact state (a panel's, not a page's) takes smaller sizes.
    property real symbolSize: 42
    property real titleSize: 16
    property real spacing: 14
    signal buttonClicked()
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        objectName: "emptyStateColumn"
        anchors.centerIn: parent
        width: Math.min(root.width, 360)
        spacing: root.spacing

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            symbol: root.symbol
            size: root.symbolSize
            color: Appearance.secondaryTextColor
            opacity: 0.5
        }
        Text {
            objectName: root.titleName
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: root.titleSize
            font.weight: Font.DemiBold
            color: Appearance.primaryTextColor
        }
        Text {
            objectName: root.messageName
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 320
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 12
            color: Appearance.secondaryTextColor
        }
        EmptyStateButton {
            objectName: root.buttonName
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            visible: root.buttonTitle.length > 0
            text: root.buttonTitle
            onClicked: root.buttonClicked()
        }
    }
}
