import QtQuick

// A modal layer's container: while `holding`, Tab and Shift+Tab turn among
// its own controls instead of reaching the screen under it. Two invisible
// stops close its ends of the window's focus chain: Tab past the last control
// lands on the end one, which hands the focus to the first control (and the
// other way round).
FocusScope {
    id: trap
    property bool holding: false

    function contains(item) {
        for (let up = item; up; up = up.parent) {
            if (up === trap)
                return true
        }
        return false
    }
    // The next control inside after `from`, guards left out.
    function nextInside(from, forward) {
        let item = from
        for (let steps = 0; item && steps < 500; ++steps) {
            item = item.nextItemInFocusChain(forward)
            if (!item || item === from)
                return null
            if (item !== trap && item !== startGuard && item !== endGuard && trap.contains(item))
                return item
        }
        return null
    }
    // Gives the keyboard to the first control inside.
    function focusFirst(reason) {
        const first = trap.nextInside(startGuard, true)
        if (first)
            first.forceActiveFocus(reason)
        else
            trap.forceActiveFocus(reason)
    }

    component Guard: Item {
        activeFocusOnTab: trap.holding || activeFocus
        width: 0
        height: 0
    }
    Guard {
        id: startGuard
        onActiveFocusChanged: {
            if (!activeFocus)
                return
            const last = trap.nextInside(endGuard, false)
            if (last)
                last.forceActiveFocus(Qt.BacktabFocusReason)
        }
    }
    Guard {
        id: endGuard
        onActiveFocusChanged: {
            if (!activeFocus)
                return
            const first = trap.nextInside(startGuard, true)
            if (first)
                first.forceActiveFocus(Qt.TabFocusReason)
        }
    }
    // What had the keyboard before the layer came up gets it back after.
    property Item focusBefore: null
    // Gives the keyboard to a control inside as the layer comes up, whether
    // or not `holding` has turned true yet, keeping what had it before.
    function takeKeyboard(item) {
        const window = trap.Window.window
        const current = window ? window.activeFocusItem : null
        if (current && !trap.contains(current))
            trap.focusBefore = current
        item.forceActiveFocus()
    }
    onHoldingChanged: {
        const window = trap.Window.window
        const current = window ? window.activeFocusItem : null
        if (holding) {
            if (current && !trap.contains(current))
                trap.focusBefore = current
            return
        }
        const previous = trap.focusBefore
        trap.focusBefore = null
        // Unless the user put it elsewhere meanwhile. A layer that turns
        // inert drops it on what holds it: the scope around it (a Loader),
        // up to the window's root.
        let dropped = !current || trap.contains(current)
        for (let up = trap.parent; up && !dropped; up = up.parent)
            dropped = up === current
        if (dropped && previous && previous.visible && previous.enabled)
            previous.forceActiveFocus(Qt.PopupFocusReason)
    }
    // The end stop goes after the children that the layer adds.
    Component.onCompleted: {
        endGuard.parent = null
        endGuard.parent = trap
    }
}
