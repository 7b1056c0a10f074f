import QtQuick
import QtQuick.Controls
import VelbraZevi

// The scroll area of a sheet: a ScrollView whose scroll bar (SheetScrollBar)
// shows while its content overflows.
ScrollView {
    id: root
    ScrollBar.vertical: SheetScrollBar {
        parent: root
        x: root.mirrored ? 0 : root.width - width
        y: root.topPadding
        height: root.availableHeight
    }
}
