import QtQuick
import QtQuick.Controls
import VelbraZevi

// The 38-point action tile of the page header (the add button, the
// receipts-book export): a "+" or a symbol in white on the blue-to-violet
// gradient with its soft blue shadow.
Item {
    id: root
    property string text: ""
    property string symbol: ""
    property string helpText: ""
    signal clicked()

    implicitWidth: 38
    implicitHeight: 38

    CardShadow {
        anchors.fill: parent
        cornerRadius: 12
        blur: 8
        offsetY: 3
        color: Qt.rgba(0.3, 0.45, 1.0, 0.42)
    }
    GradientStrokeBorder {
        anchors.fill: parent
    }
    Text {
        visible: root.text.length > 0
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: 22
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.95)
    }
    SymbolIcon {
        visible: root.symbol.length > 0
        anchors.centerIn: parent
        symbol: root.symbol
        size: 20
        color: Qt.rgba(1, 1, 1, 0.95)
    }

    KeyboardClickArea {
        id: mouse
        Accessible.name: root.helpText
        hoverEnabled: true
        onActivated: root.clicked()
    }
    ToolTip.visible: mouse.containsMouse
    ToolTip.delay: 500
    ToolTip.text: helpText
}
