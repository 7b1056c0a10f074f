import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The strip across the top of the window: the notification bell, the session
// controls, the open tabs and the plus button, over a hairline. The root
// layout gives it its 52 points of height and the window background.
Item {
    id: root
    objectName: "tabStripView"
    required property ContentView contentView
    readonly property NavigationState navigation: contentView.navigation
    readonly property color secondaryTextColor: Appearance.secondaryTextColor

    implicitHeight: 52
    implicitWidth: 900

    component StripSeparator: Rectangle {
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.alignment: Qt.AlignVCenter
        implicitWidth: 1
        implicitHeight: 20
        color: Qt.rgba(root.secondaryTextColor.r, root.secondaryTextColor.g, root.secondaryTextColor.b,
                       root.secondaryTextColor.a * 0.2)
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        NotificationBellButton {
            Layout.leftMargin: 8
            Layout.alignment: Qt.AlignVCenter
            navigation: root.navigation
        }

        StripSeparator {}

        SessionControls {
            Layout.rightMargin: 4
            Layout.alignment: Qt.AlignVCenter
            contentView: root.contentView
        }

        StripSeparator {}

        Flickable {
            id: tabScroller
            objectName: "tabScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: tabRow.width + 16
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            // The selected tab is always in sight: a tab opened while the strip
            // is full scrolls it into view.
            function revealActiveTab() {
                const tab = tabRepeater.itemAt(root.navigation.activeTabIndex)
                if (!tab || width <= 0)
                    return
                const left = tabRow.x + tab.x - 8
                const right = tabRow.x + tab.x + tab.width + 8
                const maxX = Math.max(0, contentWidth - width)
                if (left < contentX)
                    contentX = Math.max(0, left)
                else if (right > contentX + width)
                    contentX = Math.min(maxX, right - width)
            }
            Connections {
                target: root.navigation
                function onTabsChanged() { Qt.callLater(tabScroller.revealActiveTab) }
            }
            onContentWidthChanged: Qt.callLater(tabScroller.revealActiveTab)
            onWidthChanged: Qt.callLater(tabScroller.revealActiveTab)

            Row {
                id: tabRow
                objectName: "tabButtonsRow"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Repeater {
                    id: tabRepeater
                    model: root.navigation.tabs
                    delegate: SectionTabButton {
                        required property var modelData
                        required property int index
                        navigation: root.navigation
                        title: modelData.title
                        position: index
                        isActive: index === root.navigation.activeTabIndex
                        canClose: root.navigation.tabs.length >= 2
                    }
                }
            }

            // A mouse wheel scrolls the tabs sideways.
            WheelHandler {
                orientation: Qt.Vertical
                property: "contentX"
                target: tabScroller
                rotationScale: -1
            }
        }

        AbstractButton {
            id: newTabButton
            objectName: "newTabButton"
            Layout.rightMargin: 8
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 28
            implicitHeight: 28
            focusPolicy: Qt.TabFocus
            Accessible.name: "Nouvel onglet"
            onClicked: root.navigation.openNewTab("dashboard")
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "plus"
                    size: 12
                    color: root.secondaryTextColor
                }
            }
            background: FocusRing { shown: newTabButton.visualFocus; cornerRadius: 8; anchors.margins: 0 }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }

    GradientRect {
        objectName: "tabStripDivider"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        fillAxis: GradientRect.Horizontal
        fillColors: [Qt.rgba(0, 0, 0, 0),
                     Qt.rgba(root.secondaryTextColor.r, root.secondaryTextColor.g, root.secondaryTextColor.b,
                             root.secondaryTextColor.a * 0.15),
                     Qt.rgba(0, 0, 0, 0)]
    }
}
