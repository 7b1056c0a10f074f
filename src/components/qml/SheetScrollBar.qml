import QtQuick
import QtQuick.Controls
import VelbraZevi

// The vertical scroll bar of every sheet, picker and long popup: shown for as
// long as the content overflows, before anything is turned, so that a long
// sheet tells that it goes on below the fold; a sheet that fits shows none.
//   Flickable { ScrollBar.vertical: SheetScrollBar {} }
// (a ScrollView takes SheetScrollView, which carries it).
ScrollBar {
    id: bar
    objectName: "sheetScrollBar"
    // The visible part is smaller than the content (rounding aside).
    readonly property bool overflows: size > 0 && size < 0.995
    policy: overflows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    minimumSize: 0.08
    hoverEnabled: true
    contentItem: Rectangle {
        objectName: "sheetScrollBarThumb"
        implicitWidth: 6
        implicitHeight: 6
        radius: width / 2
        readonly property real strength: bar.pressed ? 0.55 : bar.hovered ? 0.42 : 0.3
        color: Appearance.isLight ? Qt.rgba(0, 0, 0, strength) : Qt.rgba(1, 1, 1, strength)
        opacity: bar.overflows ? 1 : 0
    }
}
