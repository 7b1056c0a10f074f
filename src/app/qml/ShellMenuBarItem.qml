import QtQuick
import QtQuick.Templates as T

T.MenuBarItem {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 28
    leftPadding: 12
    rightPadding: 12

    contentItem: Text {
        text: control.text
        font: control.font
        color: "#e5e5ea"
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        color: control.down || control.highlighted ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
    }
}
