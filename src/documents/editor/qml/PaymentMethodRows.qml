import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The means of payment, one row each, ticked in the order they were chosen.
ColumnLayout {
    id: root
    property var methods: []
    signal toggled(string name)
    spacing: 4

    LayoutRepeater {
        model: root.methods
        AbstractButton {
            id: row
            required property var modelData
            objectName: "paymentMethodRow"
            Layout.fillWidth: true
            focusPolicy: Qt.StrongFocus
            Keys.onReturnPressed: clicked()
            Accessible.name: modelData.name
            implicitHeight: 36
            onClicked: root.toggled(modelData.name)
            contentItem: RowLayout {
                spacing: 12
                SymbolIcon { symbol: row.modelData.symbol; size: 15; color: row.modelData.ticked ? Appearance.accentColor : Appearance.secondaryTextColor }
                Text {
                    Layout.fillWidth: true
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Appearance.primaryTextColor
                }
                SymbolIcon { visible: row.modelData.ticked; symbol: "checkmark"; size: 12; color: Appearance.accentColor }
            }
            leftPadding: 12
            rightPadding: 12
            background: Rectangle {
                radius: 10
                color: row.modelData.ticked ? Qt.rgba(Appearance.accentColor.r, Appearance.accentColor.g, Appearance.accentColor.b, 0.12) : Appearance.subtleFill
                border.width: row.visualFocus ? 2 : 0
                border.color: Appearance.accentColor
            }
        }
    }
}
