import QtQuick
import VelbraZevi

// A click area that the keyboard reaches too: Tab gives it the focus and
// shows its ring; Return, Enter and Space act as a click. For the small
// drawn buttons (an eye, a link, a gradient square) that are no Control.
MouseArea {
    id: area
    property real cornerRadius: 6
    signal activated()

    anchors.fill: parent
    cursorShape: Qt.PointingHandCursor
    activeFocusOnTab: enabled && visible
    Accessible.role: Accessible.Button
    Accessible.onPressAction: area.activated()
    onClicked: area.activated()
    Keys.onReturnPressed: area.activated()
    Keys.onEnterPressed: area.activated()
    Keys.onSpacePressed: area.activated()

    FocusRing { shown: area.activeFocus; cornerRadius: area.cornerRadius }
}
