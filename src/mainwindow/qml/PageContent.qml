import QtQuick
import VelbraZevi

// The page of the section on screen: the page its section gives (from the
// section's own folder, or the main window's placeholder), the settings for
// any other key. The page gets the main view as its `contentView`.
Item {
    id: root
    objectName: "pageContent"
    required property ContentView contentView

    Loader {
        id: loader
        objectName: "pageLoader"
        anchors.fill: parent

        function show() {
            setSource(root.contentView.pageSource, { "contentView": root.contentView })
        }

        Component.onCompleted: show()
        Connections {
            target: root.contentView
            function onPageSourceChanged() { loader.show() }
        }
    }
}
