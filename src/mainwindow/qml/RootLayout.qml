import QtQuick
import VelbraZevi

// The content of the main window under the launch screen and the overlays: the
// window background and exactly one of the loading screen, the lock overlay of
// a locked session, or the main interface.
Item {
    id: root
    objectName: "rootLayout"
    required property ContentView contentView

    readonly property bool locked: contentView.shell.isLocked
    // 0: loading screen, 1: lock overlay, 2: main interface.
    readonly property int shownState: contentView.isLoadingScreenVisible ? 0 : locked ? 1 : 2

    WindowBackground {
        anchors.fill: parent
    }

    Item {
        id: loadingScreen
        objectName: "loadingScreen"
        anchors.fill: parent
        opacity: root.shownState === 0 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

        LoadingScreenContent {
            anchors.centerIn: parent
            contentView: root.contentView
        }
    }

    // Enters from the trailing edge when coming back to a session's lock page,
    // else by fading; always leaves toward the trailing edge; at the pace of
    // the animation that goes with the change of the lock (none: at once).
    Item {
        id: lockOverlay
        objectName: "lockOverlay"
        width: parent.width
        height: parent.height
        visible: false

        readonly property bool shown: root.shownState === 1
        readonly property int duration: Math.max(1, root.contentView.shell.lockAnimationMs)
        onShownChanged: {
            if (shown) {
                leaving.stop()
                if (root.contentView.launchTransition === ContentView.TowardLock) {
                    opacity = 1
                    x = root.width
                } else {
                    x = 0
                    opacity = 0
                }
                visible = true
                entering.start()
            } else {
                entering.stop()
                leaving.start()
            }
        }
        Component.onCompleted: {
            visible = shown
            opacity = shown ? 1 : 0
        }

        ParallelAnimation {
            id: entering
            NumberAnimation { target: lockOverlay; property: "x"; to: 0; duration: lockOverlay.duration; easing.type: Easing.InOutQuad }
            NumberAnimation { target: lockOverlay; property: "opacity"; to: 1; duration: lockOverlay.duration; easing.type: Easing.InOutQuad }
        }
        SequentialAnimation {
            id: leaving
            NumberAnimation { target: lockOverlay; property: "x"; to: root.width; duration: lockOverlay.duration; easing.type: Easing.InOutQuad }
            PropertyAction { target: lockOverlay; property: "visible"; value: false }
            PropertyAction { target: lockOverlay; property: "x"; value: 0 }
        }

        LockScreenView {
            anchors.fill: parent
            contentView: root.contentView
        }
        // Over the lock page only while the launch screen does not cover it (it has its own).
        CodeRecoveryView {
            anchors.fill: parent
            contentView: root.contentView
            visible: !root.contentView.showLaunchOverlay
        }
    }

    // Made over several frames (built at once, the whole interface held the
    // window a tenth of a second as it began to fade in), while shown or
    // while the launch screen's lock page of the session held waits for its
    // code: drawn then under that page, which covers it whole, so that the
    // renderer has made what it draws before the code is taken (the first
    // frame of it held the window a tenth of a second or more on a software
    // renderer); it appears, and its sections' handlers run, only once
    // shown. Fades in when shown without the launch screen over it, and out.
    Loader {
        id: mainLayout
        objectName: "mainLayoutLoader"
        anchors.fill: parent
        asynchronous: true
        readonly property bool shown: root.shownState === 2
        // The pages' lists make their rows once the layout is whole too
        // (PageListView): a page picked while it was still being made had
        // its rows made over several frames with it.
        readonly property bool showsWholePage: status === Loader.Ready
        // Kept made while the session stays open, hidden under its lock page
        // (the sidebar's lock button): unlocking shows it at once instead of
        // the window's bare background while it is made again. Not bound to
        // the lock itself, which would let it go for a moment as it opens.
        readonly property bool keptForSession: root.contentView.sessionIsConnected
        // Drawn ahead only under the launch screen, until the session it
        // holds is entered: it stays as it is as that screen goes.
        readonly property int drawnAhead: root.contentView.drawMainLayoutAhead
        opacity: status !== Loader.Ready ? 0 : shown || drawnAhead === 2 ? 1 : drawnAhead === 1 ? 0.5 : 0
        active: shown || opacity > 0 || keptForSession || root.contentView.prepareMainLayout
        visible: status === Loader.Ready && opacity > 0
        // Under the launch screen nothing of it is seen: no fade (its frames
        // would come while the renderer makes the layout's first drawing).
        Behavior on opacity {
            enabled: !root.contentView.showLaunchOverlay
            NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
        }
        sourceComponent: MainLayout {
            contentView: root.contentView
            shown: mainLayout.shown
        }
    }
}
