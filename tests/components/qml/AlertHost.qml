import QtQuick
import VelbraZevi

// A screen with a confirmation card bound to a flag, its configuration built
// from the screen's state, and a clickable area under the card.
Item {
    id: host
    width: 800
    height: 600
    property bool flag: false
    property int buttonCount: 2
    property string secondLabel: "Supprimer"
    property string status: "initial"
    property int destructiveRuns: 0
    property int cancelRuns: 0
    property int underClicks: 0
    property bool backdrop: true
    property string events: ""
    property alias alert: alert

    MouseArea {
        objectName: "under"
        anchors.fill: parent
        onClicked: host.underClicks++
    }

    // Something of the screen that holds the keyboard before the card shows.
    TextInput {
        objectName: "underField"
        x: 8
        y: 560
        width: 120
        height: 24
    }

    AppAlert {
        id: alert
        objectName: "boolAlert"
        isPresented: host.flag
        build: () => host.buttonCount === 1 ? single : host.buttonCount === 2 ? pair : triple
        onDismissed: { host.events += "dismissed;"; host.flag = false }
    }

    AppAlertConfig {
        id: single
        showBackdrop: host.backdrop
        icon: "trash"
        iconColor: "red"
        title: "Une seule " + host.status
        message: "Message"
        AppDialogButton { label: "OK" }
    }
    AppAlertConfig {
        id: pair
        showBackdrop: host.backdrop
        icon: "trash"
        iconColor: "#eb4747"
        title: "Supprimer " + host.status
        message: "Cette action est définitive."
        AppDialogButton {
            label: "Annuler"
            role: AppDialogButton.Cancel
            onTriggered: { host.events += "cancel(" + host.flag + ");"; host.cancelRuns++ }
        }
        AppDialogButton {
            label: host.secondLabel
            role: AppDialogButton.Destructive
            onTriggered: { host.events += "destroy;"; host.destructiveRuns++ }
        }
    }
    AppAlertConfig {
        id: triple
        icon: "trash"
        iconColor: "red"
        title: "Trois"
        message: "Message"
        AppDialogButton { label: "Premier" }
        AppDialogButton { label: "Deuxième"; role: AppDialogButton.Cancel }
        AppDialogButton { label: "Troisième"; role: AppDialogButton.Destructive }
    }
}
