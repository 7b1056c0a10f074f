import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The card beside a list that holds the detail panel of the selected record:
// 330 to 500 wide (ideally 440), full height, scrolling, sliding in from the
// trailing edge.
Item {
    id: root
    property bool shown: false
    default property alias panel: column.data

    Layout.fillHeight: true
    Layout.minimumWidth: shown ? 330 : 0
    Layout.preferredWidth: shown ? 440 : 0
    Layout.maximumWidth: shown ? 500 : 0
    visible: shown || slide.running
    clip: true

    Rectangle {
        id: card
        width: Math.max(330, root.width)
        height: root.height
        x: root.shown ? 0 : width
        opacity: root.shown ? 1 : 0
        radius: 24
        color: Appearance.panelSurfaceColor
        Behavior on x { NumberAnimation { id: slide; duration: 220; easing.type: Easing.OutQuad } }
        Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutQuad } }

        ScrollView {
            id: scroll
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            contentWidth: availableWidth
            contentHeight: column.implicitHeight + 36
            ScrollBar.vertical.policy: ScrollBar.AsNeeded
            ColumnLayout {
                id: column
                x: 20
                y: 16
                width: scroll.availableWidth - 40
                spacing: 16
            }
        }
    }
}
