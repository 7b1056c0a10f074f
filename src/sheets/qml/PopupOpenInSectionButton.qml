import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Ouvrir dans …": the last button of a popup, across its whole width.
AbstractButton {
    id: control
    objectName: "openInSectionButton"
    Layout.fillWidth: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitHeight: row.implicitHeight + 24
    implicitWidth: row.implicitWidth + 40
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Text {
                objectName: "openInSectionText"
                text: control.text
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Appearance.primaryTextColor
            }
            SymbolIcon {
                symbol: "arrow.up.right.square"
                size: 14
                color: Appearance.primaryTextColor
            }
        }
    }
    background: Rectangle {
        radius: 16
        color: control.hovered ? Appearance.adaptiveColor(0.08, 0.1) : Appearance.subtleFill
        border.width: control.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
    }
}
