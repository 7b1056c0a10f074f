import QtQuick
import VelbraZevi

// The label of a close button: a cross in the secondary grey on a faint circle.
Rectangle {
    property real side: 28
    property real symbolSize: 13

    objectName: "closeButtonIcon"
    implicitWidth: side
    implicitHeight: side
    radius: width / 2
    color: Appearance.subtleFill

    SymbolIcon {
        anchors.centerIn: parent
        symbol: "xmark"
        size: parent.symbolSize
        color: Appearance.secondaryTextColor
    }
}
