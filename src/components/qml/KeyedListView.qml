import QtQuick

// A list whose rows are made as they come into sight and take the keyboard
// in turn: Tab, Backtab and the arrows move by position, the row scrolled
// into sight (and so made) first, whatever order the rows were made in. A
// row hands its keys to `step`:
//
//   Keys.onTabPressed: (event) => ListView.view.step(index, true, event)
//   Keys.onDownPressed: (event) => ListView.view.step(index, true, event)
//
// A row whose focus goes to a control inside it gives itself a
// `forceActiveFocus(reason)` that passes it on.
ListView {
    id: view
    // No rows made ahead of sight over several frames: one being made as the
    // rows changed (a letter typed in a filter) was torn down half made.
    cacheBuffer: 0
    // Whether the row at an index takes the keyboard (headers do not); all by default.
    property var focusable: null
    // What the keyboard goes to past the first row and past the last one
    // (the list's header and footer); without them, the key goes on.
    property Item before: null
    property Item after: null

    // The row at `index` takes the keyboard; false when there is none.
    function focusRow(index, reason) {
        if (index < 0 || index >= view.count)
            return false
        view.positionViewAtIndex(index, ListView.Contain)
        view.forceLayout()
        const row = view.itemAtIndex(index)
        if (!row)
            return false
        row.forceActiveFocus(reason)
        return true
    }
    // From the row at `index` to the next or previous one; past the ends the
    // key goes on (Tab leaves the list).
    function step(index, forward, event) {
        const reason = forward ? Qt.TabFocusReason : Qt.BacktabFocusReason
        let next = index + (forward ? 1 : -1)
        while (next >= 0 && next < view.count && view.focusable && !view.focusable(next))
            next += forward ? 1 : -1
        let moved = view.focusRow(next, reason)
        const beyond = forward ? view.after : view.before
        if (!moved && beyond && beyond.visible) {
            beyond.forceActiveFocus(reason)
            moved = true
        }
        if (event)
            event.accepted = moved
        return moved
    }
    // The first row that takes the keyboard; false when none does.
    function focusFirst(reason) {
        for (let i = 0; i < view.count; ++i) {
            if (!view.focusable || view.focusable(i))
                return view.focusRow(i, reason)
        }
        return false
    }

    boundsBehavior: Flickable.StopAtBounds
}
