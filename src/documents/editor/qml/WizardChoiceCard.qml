import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One large choice of the new-document wizard: a symbol on a tinted disc,
// a title and a subtitle; outlined in its colour once chosen.
AbstractButton {
    id: control
    property string symbol: ""
    property string subtitle: ""
    property color accent: "#4d8cff"
    property bool selected: false

    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    implicitHeight: column.implicitHeight + 44
    Layout.fillWidth: true

    contentItem: Item {}
    background: Rectangle {
        radius: 16
        color: control.selected ? Qt.rgba(control.accent.r, control.accent.g, control.accent.b, 0.07)
             : Appearance.isLight ? Qt.rgba(0, 0, 0, 0.03) : Qt.rgba(1, 1, 1, 0.04)
        border.width: control.visualFocus ? 3 : 2
        border.color: control.selected ? Qt.rgba(control.accent.r, control.accent.g, control.accent.b, 0.45)
                    : control.visualFocus ? Appearance.accentColor : "transparent"
        Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }

        ColumnLayout {
            id: column
            anchors.centerIn: parent
            width: parent.width - 24
            spacing: 14
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 62
                implicitHeight: 62
                radius: 31
                color: Qt.rgba(control.accent.r, control.accent.g, control.accent.b, control.selected ? 0.16 : 0.1)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: control.symbol
                    size: 24
                    color: control.accent
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: control.text
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: control.subtitle
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                }
            }
        }
    }
}
