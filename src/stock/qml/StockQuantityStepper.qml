import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Quantité : 3" with a minus and a plus button, from 0 to 100000.
Rectangle {
    id: root
    property string label: "Quantité : "
    property int quantity: 0
    signal quantityEdited(int value)
    objectName: "stockQuantityStepper"
    implicitHeight: row.implicitHeight + 20
    implicitWidth: row.implicitWidth + 28
    radius: 14
    color: Appearance.subtleFill

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 8
        Text {
            objectName: "stockQuantityLabel"
            Layout.fillWidth: true
            text: root.label + root.quantity
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Appearance.primaryTextColor
        }
        StockStepButton {
            objectName: "stockQuantityMinus"
            text: "Moins"
            symbol: "minus"
            enabled: root.quantity > 0
            onClicked: root.quantityEdited(Math.max(0, root.quantity - 1))
        }
        StockStepButton {
            objectName: "stockQuantityPlus"
            text: "Plus"
            symbol: "plus"
            enabled: root.quantity < 100000
            onClicked: root.quantityEdited(Math.min(100000, root.quantity + 1))
        }
    }
}
