import QtQuick
import VelbraZevi

// A sidebar card with room around it for the pointer to leave.
Item {
    id: host
    width: 300
    height: 300
    property alias card: card
    property int style: SidebarCardButton.Standard
    property var customHeight: undefined
    property string title: "Activités"
    property string fallbackTitle: ""

    SidebarCardButton {
        id: card
        x: 20
        y: 20
        width: 240
        height: implicitHeight
        title: host.title
        fallbackTitle: host.fallbackTitle
        systemImage: "lock.fill"
        style: host.style
        customHeight: host.customHeight
    }
}
