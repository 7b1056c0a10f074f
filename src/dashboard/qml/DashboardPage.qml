import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The dashboard: the five cards of coming and recent entries, the module grid,
// the monthly revenue block and the services card, in a vertical scroll view.
Item {
    id: page
    objectName: "dashboardPage"
    required property ContentView contentView
    readonly property DashboardState dashboard: contentView.section("dashboard") as DashboardState

    Component.onCompleted: if (dashboard) dashboard.pageAppeared()

    Flickable {
        id: scroll
        objectName: "dashboardScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 18
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: column
            y: 6
            width: scroll.width
            spacing: 18

            // A positioner, not a layout: the cards' rows come and go with
            // the entries, which layouts of this Qt version do not survive
            // during a resize. The column gives the row its width; the row's
            // own (the sum of its cards') would feed the cards' width back
            // into the column's layout, and the two could lay each other out
            // for ever. The holder reads only the row's height.
            Item {
                objectName: "dashboardEventRowHolder"
                Layout.fillWidth: true
                implicitHeight: eventRow.height
                Row {
                    id: eventRow
                    objectName: "dashboardEventRow"
                    width: parent.width
                    spacing: 12
                    readonly property int count: page.dashboard ? page.dashboard.eventSections.length : 0
                    readonly property real cardWidth: (width - spacing * (count - 1)) / Math.max(1, count)
                    Repeater {
                        model: eventRow.count
                        delegate: DashboardEventCard {
                            required property int index
                            objectName: "dashboardEventCard_" + index
                            width: eventRow.cardWidth
                            dashboard: page.dashboard
                            section: page.dashboard.eventSections[index]
                            sectionIndex: index
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "dashboardModuleArea"
                visible: page.dashboard !== null && page.dashboard.hasModules
                Layout.fillWidth: true
                spacing: 18

                RowLayout {
                    objectName: "dashboardModuleGrid"
                    visible: page.dashboard !== null && page.dashboard.moduleColumns.length > 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(page.dashboard ? page.dashboard.modulesHeight : 400, implicitHeight)
                    spacing: 18
                    LayoutRepeater {
                        model: page.dashboard ? page.dashboard.moduleColumns.length : 0
                        delegate: ColumnLayout {
                            id: gridColumn
                            required property int index
                            readonly property dashboardColumn column: page.dashboard.moduleColumns[index]
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.preferredWidth: 100
                            Layout.alignment: Qt.AlignTop
                            spacing: 18
                            LayoutRepeater {
                                model: gridColumn.column.cards.length
                                delegate: DashboardModuleCard {
                                    required property int index
                                    Layout.fillWidth: true
                                    Layout.fillHeight: true
                                    Layout.minimumHeight: implicitHeight
                                    dashboard: page.dashboard
                                    card: gridColumn.column.cards[index]
                                }
                            }
                        }
                    }
                }

                // Below the module grid, out of sight when the page comes:
                // made after it has shown.
                Loader {
                    active: page.dashboard !== null && page.dashboard.showsRevenueBlock
                    visible: active
                    asynchronous: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: item ? item.implicitHeight : 0
                    sourceComponent: DashboardRevenueBlock { dashboard: page.dashboard }
                }

                Loader {
                    active: page.dashboard !== null && page.dashboard.hasServicesCard
                    visible: active
                    asynchronous: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: item ? item.implicitHeight : 0
                    sourceComponent: DashboardModuleCard {
                        dashboard: page.dashboard
                        card: page.dashboard ? page.dashboard.servicesCard : ({})
                    }
                }
            }

            Rectangle {
                objectName: "dashboardNoModuleNote"
                visible: page.dashboard !== null && !page.dashboard.hasModules
                Layout.fillWidth: true
                Layout.preferredHeight: 300
                radius: 28
                color: Appearance.panelSurfaceColor
                Text {
                    anchors.centerIn: parent
                    text: "Aucune rubrique active dans le tableau de bord."
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    color: Appearance.secondaryTextColor
                }
            }
        }
    }
}
