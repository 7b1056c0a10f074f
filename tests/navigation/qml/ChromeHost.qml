import QtQuick
import VelbraZevi

// The chrome laid out as the main window does: the tab strip on top, the
// sidebar column (clipped to its open width, with its padding, background and
// edge) and the page header beside it.
Item {
    id: root
    required property ContentView contentView
    width: 1280
    height: 920

    Binding {
        target: Appearance
        property: "mode"
        value: root.contentView.appearanceMode
    }

    WindowBackground { anchors.fill: parent }

    TabStripView {
        id: strip
        contentView: root.contentView
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
    }

    Item {
        id: sidebarColumn
        objectName: "sidebarColumn"
        anchors.top: strip.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: root.contentView.navigation.isSidebarOpen ? 300 : 0
        clip: true
        Item {
            width: 300
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter
            GradientRect {
                anchors.fill: parent
                fillColors: Appearance.isLight ? [Qt.rgba(1, 1, 1, 0.88), Qt.rgba(1, 1, 1, 0.74), Qt.rgba(1, 1, 1, 0.6)]
                                               : [Qt.rgba(1, 1, 1, 0.1), Qt.rgba(1, 1, 1, 0.04), Qt.rgba(1, 1, 1, 0.02)]
            }
            SidebarView {
                anchors.fill: parent
                anchors.margins: 24
                contentView: root.contentView
            }
            Rectangle {
                width: 1
                height: parent.height
                anchors.right: parent.right
                color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.08) : Qt.rgba(1, 1, 1, 0.08)
            }
        }
    }

    PageHeaderBar {
        contentView: root.contentView
        anchors.left: sidebarColumn.right
        anchors.right: parent.right
        anchors.top: strip.bottom
        anchors.margins: 24
    }
}
