import QtQuick
import VelbraZevi

// The page of the section on screen: the page its section gives (from the
// section's own folder, or the main window's placeholder), the settings for
// any other key. The page gets the main view as its `contentView`. A page is
// made over several frames while the one shown stays (SwapLoader).
Item {
    id: root
    objectName: "pageContent"
    required property ContentView contentView

    SwapLoader {
        id: pages
        anchors.fill: parent
        loaderName: "pageLoader"
        function show() { pages.setSource(root.contentView.pageSource, { "contentView": root.contentView }) }
        Component.onCompleted: show()
        Connections {
            target: root.contentView
            function onPageSourceChanged() { pages.show() }
        }
    }
}
