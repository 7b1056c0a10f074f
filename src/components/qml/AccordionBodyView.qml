import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The collapsible body of an accordion section: its content keeps its natural
// height and the body opens from 0 to that height, clipped from the top. With
// removeWhenCollapsed the content also fades in and out with a move from the
// top. The content is stacked in a column as wide as the body: give its items
// `width: parent.width` to fill it.
Item {
    id: root
    property bool isExpanded: false
    property bool removeWhenCollapsed: false
    default property alias content: holder.data
    readonly property real naturalHeight: holder.implicitHeight

    objectName: "accordionBody"
    Layout.fillWidth: true
    implicitWidth: holder.implicitWidth
    implicitHeight: isExpanded ? naturalHeight : 0
    clip: true
    Behavior on implicitHeight { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }

    Column {
        id: holder
        objectName: "accordionContent"
        width: root.width
        visible: root.isExpanded || root.height > 0
        opacity: root.removeWhenCollapsed && !root.isExpanded ? 0 : 1
        y: root.removeWhenCollapsed && !root.isExpanded ? -12 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
        Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
    }
}
