import QtQuick
import VelbraZevi

// The label of a small add button: a plus on a faint 28-point circle.
Rectangle {
    objectName: "addIconTile"
    implicitWidth: 28
    implicitHeight: 28
    radius: 14
    color: Appearance.subtleFill

    SymbolIcon {
        anchors.centerIn: parent
        symbol: "plus"
        size: 13
        color: Appearance.primaryTextColor
        opacity: 0.85
    }
}
