import QtQuick
import QtQuick.Controls
import VelbraZevi

// The scroll area of a sheet: a ScrollView whose scroll bar (SheetScrollBar)
// shows while its content overflows. A sheet never scrolls sideways: the
// style's bar for it, unseen while there is nothing to scroll, still took
// every press along the sheet's bottom edge, over what the sheet shows there.
ScrollView {
    id: root
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    ScrollBar.vertical: SheetScrollBar {
        parent: root
        x: root.mirrored ? 0 : root.width - width
        y: root.topPadding
        height: root.availableHeight
    }
}
