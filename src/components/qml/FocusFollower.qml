import QtQuick

// Scrolls a flickable so that the control the keyboard focus lands on inside
// it shows whole: Tab never moves the focus out of sight.
Item {
    id: follower
    required property Flickable flickable
    property real margin: 12

    visible: false
    function isInside(item, ancestor) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }
    function reveal(item) {
        const flick = follower.flickable
        if (!item || !flick || !flick.contentItem || !isInside(item, flick.contentItem))
            return
        const top = item.mapToItem(flick.contentItem, 0, 0).y - follower.margin
        const bottom = top + item.height + 2 * follower.margin
        let y = flick.contentY
        if (bottom > y + flick.height)
            y = bottom - flick.height
        if (top < y)
            y = top
        // A list's content starts at its origin, before its top margin.
        const first = flick.originY - flick.topMargin
        const last = flick.originY + flick.contentHeight + flick.bottomMargin - flick.height
        flick.contentY = Math.max(first, Math.min(y, last))
    }
    Connections {
        target: follower.Window.window
        function onActiveFocusItemChanged() { follower.reveal(follower.Window.activeFocusItem) }
    }
}
