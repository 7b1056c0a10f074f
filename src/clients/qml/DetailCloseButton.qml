import QtQuick
import VelbraZevi

// The close button of a detail panel: a bold cross on a faint 30-point circle.
SheetCloseButton {
    objectName: "detailCloseButton"
    implicitWidth: 30
    implicitHeight: 30
}
