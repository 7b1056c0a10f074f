import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The sidebar's content: the logo, the dashboard card, the grid of module
// cards, the update banner and the footer with the settings and lock buttons.
// The root layout gives it its 300-point column, padding, background and edge.
Item {
    id: root
    objectName: "sidebarView"
    required property ContentView contentView
    readonly property NavigationState navigation: contentView.navigation

    implicitWidth: 252
    implicitHeight: 760

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The logo 140 points wide, as high as its proportions ask.
        Image {
            objectName: "sidebarLogo"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 140
            Layout.preferredHeight: 140 * (implicitWidth > 0 ? implicitHeight / implicitWidth : 1)
            Layout.bottomMargin: 14
            source: root.contentView.appLogoSource
            sourceSize.width: 280
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }

        SidebarDivider { Layout.fillWidth: true }

        Flickable {
            id: menuArea
            objectName: "sidebarMenuArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: menuColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: menuColumn
                width: menuArea.width
                spacing: 0

                Item { width: 1; height: 16 }

                SidebarMenuCard {
                    objectName: "dashboardCard"
                    visible: !!root.navigation.dashboardMenuItem
                    width: parent.width
                    contentView: root.contentView
                    entry: visible ? root.navigation.dashboardMenuItem : ({})
                    isDashboard: true
                }

                Column {
                    objectName: "moduleGrid"
                    visible: root.navigation.moduleMenuItems.length > 0
                    width: parent.width
                    spacing: 0

                    Item { width: 1; height: 10 }
                    SidebarDivider { width: parent.width }
                    Item { width: 1; height: 14 }

                    Column {
                        x: 4
                        width: parent.width - 8
                        spacing: 10

                        Repeater {
                            model: root.navigation.moduleMenuItemPairs
                            delegate: Row {
                                id: pairRow
                                required property var modelData
                                objectName: "moduleRow"
                                width: parent.width
                                spacing: 10
                                Repeater {
                                    model: pairRow.modelData
                                    delegate: SidebarMenuCard {
                                        required property var modelData
                                        width: (pairRow.width - pairRow.spacing) / 2
                                        contentView: root.contentView
                                        entry: modelData
                                        cardHeight: 111
                                    }
                                }
                            }
                        }
                        SidebarMenuCard {
                            objectName: "lastOddModuleCard"
                            readonly property var last: root.navigation.lastOddModuleMenuItem
                            visible: !!last
                            width: parent.width
                            contentView: root.contentView
                            entry: visible ? last : ({})
                            cardHeight: 111
                        }
                    }
                }

                Item { width: 1; height: 16 }
            }
        }

        SidebarUpdateBanner {
            Layout.fillWidth: true
            Layout.bottomMargin: 10
            visible: UpdateChecker.updateAvailable
        }

        Item { Layout.preferredHeight: 10 }

        SidebarFooter {
            Layout.fillWidth: true
            contentView: root.contentView
        }
    }
}
