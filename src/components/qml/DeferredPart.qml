import QtQuick

// A part of a sheet below its first screen, made once the window has drawn
// the rest instead of with it: a sheet of many fields made and drawn in one
// go holds the window for several frames. The part is whole well before the
// sheet has finished coming in (or after a tenth of a second when the window
// draws nothing).
//
//   DeferredPart {
//       Layout.fillWidth: true
//       sourceComponent: ColumnLayout { … }
//   }
Loader {
    id: root
    // Waited for as a page being made is.
    readonly property bool hasPendingPage: !active
    active: false

    // A frame starts: the part is made in the first turn of the event loop
    // after it.
    Connections {
        target: root.active ? null : root.Window.window
        function onAfterAnimating() { soon.start() }
    }
    Timer {
        id: soon
        interval: 0
        onTriggered: root.active = true
    }
    Timer {
        running: !root.active
        interval: 100
        onTriggered: root.active = true
    }
}
