import QtQuick

// The Repeater to use inside a RowLayout, ColumnLayout or GridLayout.
//
// A layout keeps a removed delegate in its arrangement until it is polished
// again, while the delegate is deleted at the next turn of the event loop: a
// resize of the layout in between (the sidebar opening, a panel sliding in)
// arranged the deleted item and crashed.
//
// A layout inside another one is arranged only when its size changes or its
// outer layout arranges it after a change of its own: resized while a
// delegate it had not yet taken in was coming (delegates made over several
// frames with their page), it was arranged without it, counted as arranged,
// then took it in without arranging it again; the new delegate stayed at
// 0, 0 without a width, drawn over the first one, until something resized
// the layout.
//
// So after a delegate comes or goes, the layout takes its delegates in and
// arranges them once more.
Repeater {
    id: root
    function settleLayout() {
        if (root.parent)
            root.parent.ensurePolished()
    }
    onItemAdded: Qt.callLater(root.settleLayout)
    onItemRemoved: Qt.callLater(root.settleLayout)
}
