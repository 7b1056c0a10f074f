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

    function setSource(url, properties) {
        const next = root.front === 0 ? second : first
        next.setSource(url, properties)
        root.settle(next)
    }
    function showComponent() {
        const next = root.front === 0 ? second : first
        next.sourceComponent = root.sourceComponent
        root.settle(next)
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
        objectName: inFront ? root.loaderName : "next" + root.loaderName
        anchors.fill: parent
        asynchronous: true
        visible: inFront
        onStatusChanged: {
            if (!loader.inFront && (loader.status === Loader.Ready || loader.status === Loader.Error))
                root.bringForward(loader)
        }
    }

    PageLoader { id: first; place: 0 }
    PageLoader { id: second; place: 1 }
}
