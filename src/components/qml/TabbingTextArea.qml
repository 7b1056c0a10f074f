import QtQuick
import QtQuick.Controls

// A text area of a form: Tab and Shift+Tab move to the next and previous
// controls instead of typing a tab, so that the keyboard never stays trapped.
TextArea {
    id: area
    Keys.onTabPressed: (event) => {
        const next = area.nextItemInFocusChain(true)
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason)
        event.accepted = true
    }
    Keys.onBacktabPressed: (event) => {
        const previous = area.nextItemInFocusChain(false)
        if (previous)
            previous.forceActiveFocus(Qt.BacktabFocusReason)
        event.accepted = true
    }
}
