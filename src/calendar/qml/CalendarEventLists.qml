import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The side panel of the calendar: the picked day's entries, or the upcoming
// entries while no day is picked, and the state of the system calendar copy.
Rectangle {
    id: root
    objectName: "calendarEventLists"
    required property CalendarState calendar
    readonly property color secondary: Appearance.adaptiveColor(0.62, 0.65)
    readonly property string content: calendar.listContent
    radius: 18
    color: Appearance.panelSurfaceColor
    clip: true

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.18) }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Text {
            objectName: "calendarDayListHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            text: root.calendar.dayListHeader
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: root.calendar.hasSelectedDay ? 16 : 14
            font.weight: root.calendar.hasSelectedDay ? Font.Bold : Font.DemiBold
            color: root.calendar.hasSelectedDay ? Appearance.primaryTextColor : root.secondary
        }
        Divider {}

        ScrollView {
            id: scroll
            objectName: "calendarListScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            Column {
                width: scroll.availableWidth - 24
                x: 12
                topPadding: 12
                bottomPadding: 12
                spacing: 8

                Repeater {
                    model: root.content === "day" ? root.calendar.dayEntries : null
                    delegate: CalendarEventRow {
                        width: parent.width
                        calendar: root.calendar
                    }
                }
                // A crowded day shows its entries 50 at a time.
                LeftOutNote {
                    id: dayNote
                    objectName: "dayEntriesLeftOutNote"
                    width: parent.width
                    visible: leftOut && root.content === "day"
                    total: root.calendar.dayEntries.total
                    offersMore: true
                    sentence: (shown, all) => "Seuls les " + shown + " premiers événements du jour sont affichés sur " + all + "."
                    Binding {
                        target: root.calendar.dayEntries
                        property: "limit"
                        value: dayNote.limit
                    }
                    Connections {
                        target: root.calendar
                        function onDayListHeaderChanged() { dayNote.limit = dayNote.step }
                    }
                }
                Text {
                    objectName: "calendarUpcomingTitle"
                    visible: root.content === "upcoming"
                    leftPadding: 4
                    text: "Prochains événements"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: root.secondary
                }
                Repeater {
                    model: root.content === "upcoming" ? root.calendar.upcomingEntries : null
                    delegate: CalendarEventRow {
                        width: parent.width
                        calendar: root.calendar
                    }
                }
                // The one empty state the list shows, made only then.
                Loader {
                    width: parent.width
                    active: root.content === "dayEmpty" || root.content === "upcomingEmpty"
                            || root.content === "calendarEmpty"
                    visible: active
                    sourceComponent: CalendarEmptyState {
                        symbol: root.content === "dayEmpty" ? "calendar.badge.checkmark" : "calendar"
                        title: root.content === "dayEmpty" ? "Aucun événement ce jour"
                             : root.content === "upcomingEmpty" ? "Aucun événement à venir" : "Aucun événement"
                        message: root.content === "dayEmpty" ? "Ce jour n'a aucun événement programmé."
                               : root.content === "upcomingEmpty" ? "Tous vos événements à venir s'afficheront ici."
                               : "Vos activités, factures et abonnements apparaîtront automatiquement ici."
                        secondMessage: root.content === "calendarEmpty"
                                       ? "Vous pouvez aussi cliquer sur ➕ pour créer un événement personnalisé." : ""
                    }
                }
            }
        }

        Divider {}
        AbstractButton {
            objectName: "calendarSyncButton"
            FocusRing { shown: parent.visualFocus; cornerRadius: 8; z: 1 }
            Layout.fillWidth: true
            implicitHeight: syncColumn.implicitHeight + 20
            background: null
            contentItem: Item {
                Column {
                    id: syncColumn
                    anchors.centerIn: parent
                    spacing: 2
                    readonly property color stateColor: root.calendar.syncState === "error" ? Appearance.systemRed
                                                      : root.calendar.syncState === "connected" ? Appearance.systemGreen
                                                      : root.secondary
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 7
                            height: 7
                            radius: 3.5
                            color: syncColumn.stateColor
                            opacity: root.calendar.syncState === "none" ? 0.4 : 1
                        }
                        Text {
                            objectName: "calendarSyncTitle"
                            text: root.calendar.syncTitle
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: syncColumn.stateColor
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: text !== ""
                        text: root.calendar.syncDetail
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        color: root.secondary
                        opacity: root.calendar.isSyncing ? 0.7 : 0.5
                    }
                }
            }
            onClicked: root.calendar.openCalendarConnectionSheet()
        }
    }
}
