import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The call-to-action of an empty page: a symbol and a title in white on the
// accent gradient, in a capsule.
AbstractButton {
    id: root
    property string symbol: "plus"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    leftPadding: 18
    rightPadding: 18
    topPadding: 10
    bottomPadding: 10
    scale: hovered ? 1.02 : 1

    background: Rectangle {
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(0.22, 0.52, 1.0, 1) }
            GradientStop { position: 1; color: Qt.rgba(0.48, 0.30, 0.98, 1) }
        }
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? Appearance.primaryTextColor : Qt.rgba(1, 1, 1, 0.22)
    }
    contentItem: RowLayout {
        spacing: 7
        SymbolIcon { symbol: root.symbol; size: 12; color: "white" }
        Text { text: root.text; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: "white" }
    }
}
