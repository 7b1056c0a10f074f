import QtQuick
import QtQuick.Controls
import VelbraZevi

// A symbol on a faint rounded square, as a plain button with a tooltip: the
// sidebar footer's buttons (42 points, symbol 15) and the page header's
// navigation buttons (40 points, symbol 17 or 18).
Rectangle {
    id: root
    property string symbol: ""
    property real symbolSize: 15
    property real side: 42
    property color symbolColor: Appearance.adaptiveColor(0.82, 0.92)
    property string helpText: ""
    signal clicked()

    implicitWidth: side
    implicitHeight: side
    radius: side >= 42 ? 14 : 12
    color: Appearance.adaptiveColor(0.06, 0.08)

    SymbolIcon {
        anchors.centerIn: parent
        symbol: root.symbol
        size: root.symbolSize
        color: root.symbolColor
    }

    KeyboardClickArea {
        id: mouse
        Accessible.name: root.helpText
        hoverEnabled: true
        onActivated: root.clicked()
    }
    ToolTip.visible: mouse.containsMouse && helpText.length > 0
    ToolTip.delay: 500
    ToolTip.text: helpText
}
