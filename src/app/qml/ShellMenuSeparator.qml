import QtQuick
import QtQuick.Templates as T
import VelbraZevi

T.MenuSeparator {
    id: control
    implicitWidth: 200
    implicitHeight: 9
    padding: 0
    topPadding: 4
    bottomPadding: 4
    contentItem: Rectangle {
        implicitHeight: 1
        color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.10) : Qt.rgba(1, 1, 1, 0.10)
    }
}
