import QtQuick
import QtQuick.Controls
import VelbraZevi

// An entry of a DocMenu: an optional colour dot (a status) and the text.
MenuItem {
    id: item
    property color dotColor: "transparent"

    implicitHeight: 34
    leftPadding: 12
    rightPadding: 12

    background: Rectangle {
        color: item.highlighted ? Appearance.adaptiveColor(0.06, 0.1) : "transparent"
        radius: 4
    }
    contentItem: Row {
        spacing: 8
        Rectangle {
            visible: item.dotColor.a > 0
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: item.dotColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Appearance.primaryTextColor
            opacity: item.enabled ? 1 : 0.5
        }
    }
}
