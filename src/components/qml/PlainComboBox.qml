import QtQuick
import QtQuick.Controls

// A combo box whose choices (stock titles, labels) are drawn as typed in its
// list: the style's own delegate takes Qt's automatic format, which reads
// markup. The closed box shows its text in a text field, plain already.
ComboBox {
    id: control
    delegate: ItemDelegate {
        id: choice
        width: ListView.view ? ListView.view.width : implicitWidth
        // As the style's own delegate reads the choice.
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole])
                               : modelData
        font.weight: control.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
        contentItem: Text {
            objectName: "comboChoiceText"
            text: choice.text
            textFormat: Text.PlainText
            font: choice.font
            color: choice.highlighted ? control.palette.highlightedText : control.palette.text
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
    }
}
