import QtQuick
import VelbraZevi

// Three cards of one layer: two bound to flags, one to an item that waits
// while the screen is locked, over a clickable area.
Item {
    id: host
    width: 800
    height: 600
    property bool first: false
    property bool second: false
    property string item: ""
    property bool locked: false
    property int underClicks: 0
    property string events: ""

    MouseArea {
        objectName: "under"
        anchors.fill: parent
        onClicked: host.underClicks++
    }

    AlertTurns { id: turns }

    AppAlert {
        objectName: "firstAlert"
        turns: turns
        isPresented: host.first
        build: () => firstConfig
        onDismissed: { host.events += "first;"; host.first = false }
    }
    AppAlert {
        objectName: "secondAlert"
        turns: turns
        isPresented: host.second
        build: () => secondConfig
        onDismissed: { host.events += "second;"; host.second = false }
    }
    AppAlert {
        objectName: "itemAlert"
        turns: turns
        available: !host.locked
        itemKey: host.item
        build: () => itemConfig
        onDismissed: { host.events += "item;"; host.item = "" }
    }

    AppAlertConfig {
        id: firstConfig
        icon: "trash"
        iconColor: "red"
        title: "Première"
        message: "Message"
        AppDialogButton { label: "OK" }
    }
    AppAlertConfig {
        id: secondConfig
        icon: "trash"
        iconColor: "red"
        title: "Deuxième"
        message: "Message"
        AppDialogButton { label: "OK" }
    }
    AppAlertConfig {
        id: itemConfig
        icon: "trash"
        iconColor: "red"
        title: "Élément " + host.item
        message: "Message"
        AppDialogButton { label: "OK" }
    }
}
