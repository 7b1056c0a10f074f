import QtQuick
import VelbraZevi

// Shows the alert card over the item it fills, on a dimmed backdrop.
//
//   AppAlert {                                 // while a flag is true
//       isPresented: state.showDeleteConfirmation
//       build: () => state.deleteConfirmationAlert()  // an AppAlertConfig, frozen when shown
//       onDismissed: state.showDeleteConfirmation = false
//   }
//   AppAlert {                                 // while an item is set
//       itemKey: state.pendingItem.identifier      // "" for none
//       build: () => state.pendingItemAlert()
//       onDismissed: state.clearPendingItem()
//   }
//   The cards of one layer share `turns` (AlertTurns): one shows at a time;
//   `available` false keeps a card waiting, unseen, until it is true again.
Item {
    id: root
    property alias isPresented: alertPresenter.isPresented
    property alias itemKey: alertPresenter.itemKey
    property alias build: alertPresenter.build
    property alias turns: alertPresenter.turns
    property alias available: alertPresenter.available
    readonly property alias presenter: alertPresenter
    readonly property AppAlertConfig config: alertPresenter.config
    signal dismissed()

    anchors.fill: parent
    z: 1000

    AppAlertPresenter {
        id: alertPresenter
        onDismissed: root.dismissed()
    }

    readonly property bool shown: alertPresenter.isVisible && alertPresenter.config !== null
    // Escape: what the card's « Annuler » does; false when it shows none.
    function cancel() {
        if (!shown)
            return false
        for (let i = 0; i < config.buttonCount; ++i) {
            const button = config.buttonAt(i)
            if (button && button.role === AppDialogButton.Cancel) {
                alertPresenter.press(button.identifier)
                return true
            }
        }
        return false
    }
    // The keyboard goes to the card while it shows and comes back afterwards
    // to what held it, if that is still on screen.
    property Item focusBefore: null
    onShownChanged: {
        if (shown) {
            focusBefore = Window.activeFocusItem
            Qt.callLater(() => { if (root.shown && cardLoader.item) cardLoader.item.takeFocus() })
        } else {
            const before = focusBefore
            focusBefore = null
            if (before && before.visible && cardLoader.item && cardLoader.item.focusedIndex() >= 0)
                before.forceActiveFocus()
        }
    }
    // The card is modal from its first frame to its last: while it shows or
    // fades, no click reaches what lies under it, with or without the backdrop.
    readonly property bool takesInput: alertPresenter.isVisible || cardLoader.visible
    // Gone from the screen: the next card of the layer may come.
    onTakesInputChanged: if (!takesInput) alertPresenter.cardGone()
    // Hidden while it shows nothing: an alert placed on the window's overlay
    // stands above the sheets, and the overlay gives the wheel turned over a
    // modal sheet to the topmost item outside it, which would swallow it.
    visible: takesInput || backdrop.visible

    Rectangle {
        id: backdrop
        objectName: "alertBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.52)
        visible: opacity > 0
        opacity: root.shown && root.config.showBackdrop ? 1 : 0
        Behavior on opacity {
            enabled: alertPresenter.animated
            NumberAnimation { duration: 200; easing.type: Easing.OutQuad }
        }
    }
    // A click or a wheel turn beside the card does nothing.
    MouseArea {
        objectName: "alertInputBlocker"
        anchors.fill: parent
        visible: root.takesInput
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    Loader {
        id: cardLoader
        objectName: "alertCardLoader"
        anchors.centerIn: parent
        width: Math.min(400, root.width - 96)
        active: root.config !== null
        visible: opacity > 0
        opacity: 0
        scale: 0.97
        sourceComponent: AppAlertCard {
            config: root.config
            presenter: alertPresenter
        }

        // In: from 0.94 while fading in; out: to 0.97 while fading out, with the
        // last content. Without animation when the card is there from the start.
        states: State {
            name: "shown"
            when: root.shown
            PropertyChanges { target: cardLoader; opacity: 1; scale: 1 }
        }
        transitions: [
            Transition {
                to: "shown"
                enabled: alertPresenter.animated
                NumberAnimation { property: "opacity"; from: 0; duration: 200; easing.type: Easing.OutQuad }
                NumberAnimation { property: "scale"; from: 0.94; duration: 200; easing.type: Easing.OutQuad }
            },
            Transition {
                from: "shown"
                enabled: alertPresenter.animated
                NumberAnimation { properties: "opacity,scale"; duration: 200; easing.type: Easing.OutQuad }
            }
        ]
    }
}
