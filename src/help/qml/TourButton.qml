import QtQuick
import VelbraZevi

// A button of the tour's cards: a label with an optional symbol over a
// rounded gradient or flat fill; Space and Return press it when it has the focus.
Item {
    id: root
    property string label: ""
    property string symbol: ""
    property bool symbolAfter: false
    property real labelSize: 14
    property int labelWeight: Font.DemiBold
    property real symbolSize: 13
    property color foreground: "white"
    property var fillColors: []
    property real cornerRadius: 12
    property real horizontalPadding: 14
    signal activated()

    activeFocusOnTab: true
    implicitWidth: content.implicitWidth + 2 * horizontalPadding
    Keys.onSpacePressed: root.activated()
    Keys.onReturnPressed: root.activated()
    Keys.onEnterPressed: root.activated()

    GradientRect {
        anchors.fill: parent
        visible: root.fillColors.length > 0
        radius: root.cornerRadius
        fillAxis: GradientRect.Diagonal
        fillColors: root.fillColors
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        layoutDirection: root.symbolAfter ? Qt.RightToLeft : Qt.LeftToRight
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol.length > 0
            symbol: root.symbol
            size: root.symbolSize
            color: root.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: root.labelSize
            font.weight: root.labelWeight
            color: root.foreground
        }
    }
    FocusRing { shown: root.activeFocus; cornerRadius: root.cornerRadius }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
}
