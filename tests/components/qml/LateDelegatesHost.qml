import QtQuick
import QtQuick.Layouts
import VelbraZevi

// Tiles in a row inside a column, made with their page over several frames
// once `making` is set: each tile comes to a row already arranged without it.
Item {
    id: host
    width: 320
    height: 200
    property bool making: false

    Loader {
        objectName: "pageLoader"
        width: host.width
        asynchronous: true
        active: host.making
        sourceComponent: ColumnLayout {
            Rectangle { Layout.fillWidth: true; implicitHeight: 10; color: "grey" }
            RowLayout {
                Layout.fillWidth: true
                LayoutRepeater {
                    model: 4
                    delegate: Rectangle {
                        required property int index
                        objectName: "lateTile"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 40
                        implicitHeight: 20
                        color: "steelblue"
                        Text { text: parent.index }
                    }
                }
            }
        }
    }
}
