import QtQuick

// Shows one page of several, each made over several frames so that making a
// large one never holds the window: the page shown stays until the next one
// is whole, then the two change places. Give it `sourceComponent`, or call
// setSource(url, properties). The loader in front is named `loaderName`, the
// one making the next page "next" + that name.
Item {
    id: root
    property Component sourceComponent: null
    property string loaderName: "pageLoader"
    // The page shown.
    readonly property Item item: root.front === 0 ? first.item : second.item
    // The loader that shows its page: 0 or 1.
    property int front: 0

    // A page asked for while the next one is still being made waits until
    // that one is whole: a page torn down half made left its layouts
    // arranging deleted items. The newest request wins.
    property var pending: null
    readonly property bool hasPendingPage: pending !== null
    // Whether the page holding this loader, if one does, is whole (a tab's
    // page in its turn): a page shown is whole only then.
    readonly property PageWholeness wholeness: PageWholeness { of: root }

    function nextLoader() { return root.front === 0 ? second : first }
    function request(apply) {
        const next = root.nextLoader()
        if (next.status === Loader.Loading || root.pending) {
            root.pending = apply
            return
        }
        apply(next)
        root.settle(next)
    }
    function applyPending() {
        const next = root.nextLoader()
        if (!root.pending || next.status === Loader.Loading)
            return
        const apply = root.pending
        root.pending = null
        apply(next)
        root.settle(next)
    }
    function setSource(url, properties) {
        root.request(loader => loader.setSource(url, properties))
    }
    function showComponent() {
        root.request(loader => { loader.sourceComponent = root.sourceComponent })
    }
    function settle(next) {
        if (next.status !== Loader.Loading)
            root.bringForward(next)
    }
    function bringForward(loader) {
        const previous = loader === first ? second : first
        root.front = loader === first ? 0 : 1
        previous.sourceComponent = null
        previous.source = ""
    }

    onSourceComponentChanged: root.showComponent()
    Component.onCompleted: {
        if (root.sourceComponent && !root.item)
            root.showComponent()
    }

    component PageLoader: Loader {
        id: loader
        required property int place
        readonly property bool inFront: root.front === place
        // What a PageListView in the page waits for before making its rows.
        readonly property bool showsWholePage: inFront && root.wholeness.isWhole
        objectName: inFront ? root.loaderName : "next" + root.loaderName
        anchors.fill: parent
        asynchronous: true
        visible: inFront
        onStatusChanged: {
            if (loader.inFront || (loader.status !== Loader.Ready && loader.status !== Loader.Error))
                return
            if (root.pending)
                Qt.callLater(root.applyPending)
            else
                root.bringForward(loader)
        }
    }

    PageLoader { id: first; place: 0 }
    PageLoader { id: second; place: 1 }
}
