import QtQuick

// The Repeater to use inside a RowLayout, ColumnLayout or GridLayout. A
// layout keeps a removed delegate in its arrangement until it is polished
// again, while the delegate is deleted at the next turn of the event loop: a
// resize of the layout in between (the sidebar opening, a panel sliding in)
// arranged the deleted item and crashed. The layout takes the removal in
// first.
Repeater {
    id: root
    function settleLayout() {
        if (root.parent)
            root.parent.ensurePolished()
    }
    onItemRemoved: Qt.callLater(root.settleLayout)
}
