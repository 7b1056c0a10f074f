import QtQuick
import VelbraZevi

// The main interface of an unlocked session: the tab strip row across the top;
// below it the sidebar column and the page column, the section switch cover,
// and the floating layers (search, toasts, notification centre).
Item {
    id: root
    objectName: "mainLayout"
    required property ContentView contentView
    // On screen: made ahead under the launch screen, it has not appeared yet.
    property bool shown: true
    property bool appeared: false

    function follow() {
        if (shown === appeared)
            return
        // The page drawn ahead goes at once to where its entry starts.
        entryFade.enabled = false
        entryRise.enabled = false
        appeared = shown
        entryFade.enabled = true
        entryRise.enabled = true
        if (shown)
            contentView.mainLayoutDidAppear()
        else
            contentView.mainLayoutDidDisappear()
    }
    onShownChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: if (appeared) contentView.mainLayoutDidDisappear()

    readonly property bool light: Appearance.isLight
    readonly property bool sidebarOpen: contentView.navigation.isSidebarOpen

    Item {
        id: tabStripRow
        objectName: "tabStripRow"
        width: parent.width
        height: 52

        WindowBackground {
            anchors.fill: parent
        }
        TabStripView {
            anchors.fill: parent
            contentView: root.contentView
        }
    }

    Item {
        id: contentArea
        objectName: "contentArea"
        anchors.top: tabStripRow.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // The sidebar keeps its width of 300 and stays centred while its
        // column narrows, so the clip cuts it equally on both sides.
        Item {
            id: sidebarColumn
            objectName: "sidebarColumn"
            width: root.sidebarOpen ? 300 : 0
            height: parent.height
            clip: true
            Behavior on width {
                enabled: root.contentView.navigation.animatesSidebar
                NumberAnimation { duration: 220; easing.type: Easing.InOutQuad }
            }

            Item {
                width: 300
                height: parent.height
                anchors.horizontalCenter: parent.horizontalCenter
                visible: sidebarColumn.width > 0

                GradientRect {
                    anchors.fill: parent
                    fillColors: root.light ? [Qt.rgba(1, 1, 1, 0.88), Qt.rgba(1, 1, 1, 0.74), Qt.rgba(1, 1, 1, 0.60)]
                                           : [Qt.rgba(1, 1, 1, 0.10), Qt.rgba(1, 1, 1, 0.04), Qt.rgba(1, 1, 1, 0.02)]
                }
                SidebarView {
                    anchors.fill: parent
                    anchors.margins: 24
                    contentView: root.contentView
                }
                Rectangle {
                    width: 1
                    height: parent.height
                    anchors.right: parent.right
                    color: root.light ? Qt.rgba(0, 0, 0, 0.08) : Qt.rgba(1, 1, 1, 0.08)
                }
            }
        }

        Item {
            id: pageColumn
            objectName: "pageColumn"
            anchors.left: sidebarColumn.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom

            // The page fades in while sliding up by 14 when the session is
            // entered; made ahead, it is drawn whole meanwhile.
            Item {
                id: pagePadding
                anchors.fill: parent
                anchors.margins: 28
                readonly property bool entered: root.contentView.didAnimateEntry || !root.appeared
                opacity: entered ? 1 : 0
                transform: Translate { y: pagePadding.entered ? 0 : 14
                    Behavior on y { id: entryRise; NumberAnimation { duration: 450; easing.type: Easing.OutQuad } }
                }
                Behavior on opacity { id: entryFade; NumberAnimation { duration: 450; easing.type: Easing.OutQuad } }

                PageHeaderBar {
                    id: header
                    width: parent.width
                    contentView: root.contentView
                }

                Item {
                    id: pageArea
                    objectName: "pageArea"
                    width: parent.width
                    anchors.top: header.bottom
                    anchors.topMargin: root.contentView.selectedMenuKey === "accounting" ? 0 : 20
                    anchors.bottom: parent.bottom

                    PageContent {
                        anchors.fill: parent
                        contentView: root.contentView
                    }

                    SectionSettingsButton {
                        id: settingsButton
                        contentView: root.contentView
                        readonly property bool shows: root.contentView.showsSectionSettingsButton
                        anchors.bottom: parent.bottom
                        x: pageArea.width - width + (shows ? 0 : width)
                        opacity: shows ? 1 : 0
                        visible: opacity > 0
                        enabled: shows
                        Behavior on x { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
                        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
                    }
                }
            }
        }

        SectionSwitchCover {
            anchors.fill: parent
            contentView: root.contentView
            opacity: root.contentView.isSwitchingSection ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
        }

        // The floating layers: the search overlay, the notification centre
        // (top-leading, while the bell has it open) and the toasts over it
        // (top-trailing, only the toasts taking clicks).
        Item {
            id: searchOverlayLayer
            objectName: "searchOverlayLayer"
            anchors.fill: parent
        }
        NotificationCenterPopover {
            id: notificationCenterLayer
            anchors.fill: parent
            contentView: root.contentView
        }
        Item {
            id: toastStack
            objectName: "toastStack"
            anchors.fill: parent
            NotificationToastStack {
                contentView: root.contentView
            }
        }
    }
}
