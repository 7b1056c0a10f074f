import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A linked record listed in a popup: symbol, title, status dot and name, chevron.
AbstractButton {
    id: control
    objectName: "popupRowButton"
    property string symbol: ""
    property string title: ""
    property string statusName: ""
    property color statusColor: "gray"
    Layout.fillWidth: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitHeight: row.implicitHeight + 16
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 10
            SymbolIcon {
                Layout.preferredWidth: 20
                symbol: control.symbol
                size: 13
                color: Appearance.secondaryTextColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: control.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Appearance.primaryTextColor
                }
                RowLayout {
                    spacing: 5
                    visible: control.statusName.length > 0
                    Rectangle { width: 6; height: 6; radius: 3; color: control.statusColor }
                    Text {
                        text: control.statusName
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: control.statusColor
                    }
                }
            }
            SymbolIcon {
                symbol: "chevron.right"
                size: 11
                color: Appearance.secondaryTextColor
                opacity: 0.5
            }
        }
    }
    background: Rectangle {
        radius: 10
        color: control.hovered ? Appearance.adaptiveColor(0.08, 0.1) : Appearance.subtleFill
        border.width: control.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
    }
}
