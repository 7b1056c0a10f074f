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
//       itemKey: contentView.appFeedback.identifier
//       build: () => Alerts.feedbackAlert(contentView.appFeedback)
//       onDismissed: contentView.clearAppFeedback()
//   }
Item {
    id: root
    property alias isPresented: presenter.isPresented
    property alias itemKey: presenter.itemKey
    property alias build: presenter.build
    readonly property alias presenter: presenter
    readonly property AppAlertConfig config: presenter.config
    signal dismissed()

    anchors.fill: parent
    z: 1000

    AppAlertPresenter {
        id: presenter
        onDismissed: root.dismissed()
    }

    readonly property bool shown: presenter.isVisible && presenter.config !== null

    Rectangle {
        id: backdrop
        objectName: "alertBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.52)
        visible: opacity > 0
        opacity: root.shown && root.config.showBackdrop ? 1 : 0
        Behavior on opacity {
            enabled: presenter.animated
            NumberAnimation { duration: 200; easing.type: Easing.OutQuad }
        }
        // A click on the backdrop does nothing; while the card fades out clicks
        // reach the views below.
        MouseArea {
            anchors.fill: parent
            enabled: presenter.isVisible
            hoverEnabled: enabled
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => wheel.accepted = true
        }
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
            presenter: presenter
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
                enabled: presenter.animated
                NumberAnimation { property: "opacity"; from: 0; duration: 200; easing.type: Easing.OutQuad }
                NumberAnimation { property: "scale"; from: 0.94; duration: 200; easing.type: Easing.OutQuad }
            },
            Transition {
                from: "shown"
                enabled: presenter.animated
                NumberAnimation { properties: "opacity,scale"; duration: 200; easing.type: Easing.OutQuad }
            }
        ]
    }
}
