import QtQuick
import VelbraZevi

// A click area that the keyboard reaches too: Tab gives it the focus and
// shows its ring; Return, Enter and Space act as a click. For the small
// drawn buttons (an eye, a link, a gradient square) that are no Control.
MouseArea {
    id: area
    // The ring follows the rounded shape it stands in, when it is one.
    property real cornerRadius: parent && parent.radius !== undefined ? parent.radius : 6
    signal activated()

    anchors.fill: parent
    cursorShape: Qt.PointingHandCursor
    // Kept while it holds the focus: a button that turns inert once pressed
    // (a save under way) leaves the focus where it is.
    activeFocusOnTab: (enabled && visible) || activeFocus
    Accessible.role: Accessible.Button
    Accessible.onPressAction: area.activated()
    onClicked: area.activated()
    Keys.onReturnPressed: area.activated()
    Keys.onEnterPressed: area.activated()
    Keys.onSpacePressed: area.activated()

    FocusRing { shown: area.activeFocus; cornerRadius: area.cornerRadius }
}
