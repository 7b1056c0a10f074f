import QtQuick
import VelbraZevi

// One card of the sidebar's menu: the entry's card button and, over its
// top-trailing corner, the red counter of the sections awaiting a decision.
Item {
    id: root
    required property ContentView contentView
    // An entry map of the menu (defaultKey, displayName, systemName, builtInName).
    property var entry: ({})
    property bool isDashboard: false
    // Undefined: the card's own height.
    property var cardHeight: undefined

    readonly property string key: entry.defaultKey !== undefined ? entry.defaultKey : ""
    readonly property int counter: root.contentView.navigation.menuItemCounters.of(key)

    objectName: "sidebarMenuCard"
    implicitHeight: card.implicitHeight
    height: implicitHeight

    SidebarCardButton {
        id: card
        width: root.width
        title: root.entry.displayName !== undefined ? root.entry.displayName : ""
        fallbackTitle: root.entry.builtInName !== undefined ? root.entry.builtInName : ""
        systemImage: root.entry.systemName !== undefined ? root.entry.systemName : ""
        isSelected: root.contentView.selectedMenuKey === root.key
        appearanceMode: root.contentView.appearanceMode
        style: root.isDashboard ? SidebarCardButton.Dashboard : SidebarCardButton.Standard
        customHeight: root.cardHeight
        onClicked: root.contentView.navigation.selectMenuItem(root.key, true)
    }

    SidebarCountBadge {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 10
        count: root.counter
        visible: root.counter > 0
    }
}
