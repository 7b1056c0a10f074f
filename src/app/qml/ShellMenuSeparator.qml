import QtQuick
import QtQuick.Templates as T

T.MenuSeparator {
    id: control
    implicitWidth: 200
    implicitHeight: 9
    padding: 0
    topPadding: 4
    bottomPadding: 4
    contentItem: Rectangle {
        implicitHeight: 1
        color: Qt.rgba(1, 1, 1, 0.10)
    }
}
