import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One label and value pair being edited, with its delete button.
Rectangle {
    id: root
    property string label: ""
    property string value: ""
    property string labelPlaceholder: "Label"
    signal labelEdited(string text)
    signal valueEdited(string text)
    signal removeRequested()
    objectName: "stockCharacteristicRow"
    implicitHeight: row.implicitHeight + 24
    radius: 14
    color: Appearance.subtleFill

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        StockTextField {
            objectName: "characteristicLabelField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            PlainPlaceholder { text: root.labelPlaceholder }
            text: root.label
            onTextEdited: root.labelEdited(text)
        }
        StockTextField {
            objectName: "characteristicValueField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            placeholderText: "Valeur"
            text: root.value
            onTextEdited: root.valueEdited(text)
        }
        AbstractButton {
            id: trash
            objectName: "characteristicRemoveButton"
            focusPolicy: Qt.StrongFocus
            text: "Supprimer la caractéristique"
            Accessible.name: text
            implicitWidth: 30
            implicitHeight: 30
            Keys.onReturnPressed: clicked()
            onClicked: root.removeRequested()
            background: Rectangle {
                radius: 15
                color: Appearance.subtleFill
                border.width: trash.visualFocus ? 2 : 0
                border.color: Appearance.accentColor
                SymbolIcon { anchors.centerIn: parent; symbol: "trash"; size: 14; color: Appearance.systemRed }
            }
            contentItem: Item {}
        }
    }
}
