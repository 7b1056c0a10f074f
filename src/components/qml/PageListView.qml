import QtQuick

// A page's list, its rows made once the page is whole. A row made while its
// page was still being made over several frames was made over several frames
// too, and so were the parts it makes in its turn (a card's shimmer, its tag
// chips); as the rows changed or the list settled to its size, such a row
// went with its parts half made (« Cannot create delegate », « destroyed
// during incubation »). Made once the page is whole, a row is made at once.
// Give it `rows` where a ListView takes `model`.
ListView {
    id: view
    property var rows: null
    readonly property PageWholeness wholeness: PageWholeness { of: view }

    // No rows made ahead of sight, over several frames: one being made as
    // the rows changed (a letter typed in the search) was torn down half made.
    cacheBuffer: 0
    model: view.wholeness.isWhole ? view.rows : null
}
