import QtQuick
import VelbraZevi

// The ten tag colours in a row; the current one carries a check mark.
Row {
    id: root
    property string selectedOption: "gray"
    signal picked(string colorOption)

    objectName: "tagColorSwatches"
    spacing: 5
    Repeater {
        model: RecordViews.colorOptions()
        delegate: TagColorSwatch {
            required property string modelData
            colorOption: modelData
            isSelected: modelData === root.selectedOption
            onPicked: (option) => root.picked(option)
        }
    }
}
