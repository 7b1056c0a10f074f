import QtQuick
import VelbraZevi

// The launch screen over the whole window while `showLaunchOverlay` is true. A
// new `launchViewID` builds a fresh launch screen. It comes and goes by fading,
// or sliding toward the lock page or back toward the session picker.
Item {
    id: root
    objectName: "launchOverlay"
    required property ContentView contentView

    readonly property bool shown: contentView.showLaunchOverlay
    visible: false

    function slideOffset(entering) {
        switch (root.contentView.launchTransition) {
        case ContentView.TowardLock:
            return entering ? root.width : -root.width
        case ContentView.TowardSessions:
            return entering ? -root.width : root.width
        default:
            return 0
        }
    }

    onShownChanged: {
        if (shown) {
            leaving.stop()
            if (!root.contentView.animatesLaunchOverlay) {
                entering.stop()
                content.x = 0
                content.opacity = 1
                visible = true
                return
            }
            const offset = slideOffset(true)
            content.x = offset
            content.opacity = offset === 0 ? 0 : 1
            visible = true
            entering.start()
        } else {
            entering.stop()
            const offset = slideOffset(false)
            leaveX.to = offset
            leaveOpacity.to = offset === 0 ? 0 : 1
            leaving.start()
        }
    }
    Component.onCompleted: visible = shown

    ParallelAnimation {
        id: entering
        NumberAnimation { target: content; property: "x"; to: 0; duration: 400; easing.type: Easing.InOutQuad }
        NumberAnimation { target: content; property: "opacity"; to: 1; duration: 400; easing.type: Easing.InOutQuad }
    }
    SequentialAnimation {
        id: leaving
        ParallelAnimation {
            NumberAnimation { id: leaveX; target: content; property: "x"; duration: 400; easing.type: Easing.InOutQuad }
            NumberAnimation { id: leaveOpacity; target: content; property: "opacity"; duration: 400; easing.type: Easing.InOutQuad }
        }
        PropertyAction { target: root; property: "visible"; value: false }
        PropertyAction { target: content; property: "x"; value: 0 }
        PropertyAction { target: content; property: "opacity"; value: 1 }
    }

    Item {
        id: content
        objectName: "launchOverlayContent"
        width: root.width
        height: root.height

        Loader {
            id: launchLoader
            objectName: "launchViewLoader"
            anchors.fill: parent
            sourceComponent: LaunchView {
                contentView: root.contentView
            }
            Connections {
                target: root.contentView
                function onLaunchViewIDChanged() {
                    launchLoader.active = false
                    launchLoader.active = true
                }
            }
        }
        CodeRecoveryView {
            anchors.fill: parent
            contentView: root.contentView
        }
    }
}
