import QtQuick
import QtQuick.Controls
import VelbraZevi

// A page scrolled by a flickable: a button at the top, one cut by the bottom
// edge, one well below the fold.
Item {
    id: root
    width: 400
    height: 300

    FocusReveal { window: root.Window.window }

    Flickable {
        objectName: "page"
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        Column {
            id: column
            width: parent.width
            spacing: 20
            Button { objectName: "top"; text: "Haut"; height: 60; focusPolicy: Qt.StrongFocus }
            Item { width: 1; height: 170 }
            Button { objectName: "cut"; text: "Coupé"; height: 60; focusPolicy: Qt.StrongFocus }
            Item { width: 1; height: 500 }
            Button { objectName: "below"; text: "Bas"; height: 60; focusPolicy: Qt.StrongFocus }
        }
    }
}
