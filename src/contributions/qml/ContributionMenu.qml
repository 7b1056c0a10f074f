import QtQuick
import QtQuick.Controls
import VelbraZevi

// A menu of the declarations, in the session's appearance.
Menu {
    topPadding: 4
    bottomPadding: 4
    background: Rectangle {
        implicitWidth: 210
        radius: 8
        color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
        border.width: 1
        border.color: Appearance.adaptiveColor(0.1, 0.12)
    }
}
