import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A linked quote, invoice or activity of a detail panel: its name and an eye,
// on a faint card; a click opens it.
AbstractButton {
    id: root
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    padding: 12
    background: Rectangle {
        radius: 16
        color: root.hovered ? Appearance.adaptiveColor(0.08, 0.1) : Appearance.subtleFill
        border.width: root.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
    }
    contentItem: RowLayout {
        Text {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 14
            color: Appearance.primaryTextColor
        }
        SymbolIcon { symbol: "eye"; size: 14; color: Appearance.primaryTextColor; opacity: 0.5 }
    }
}
