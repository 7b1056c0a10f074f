import QtQuick
import QtQuick.Layouts
import VelbraZevi

Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: Appearance.primaryTextColor
    opacity: 0.15
}
