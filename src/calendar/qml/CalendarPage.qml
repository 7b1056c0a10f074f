import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The calendar: the month grid beside the day list and the upcoming entries,
// or a loading view until the entries are built.
Item {
    id: page
    objectName: "calendarPage"
    required property ContentView contentView
    readonly property CalendarState calendar: contentView.section("calendar") as CalendarState

    Component.onCompleted: if (calendar) calendar.loadCalendarCacheIfNeeded()
    onVisibleChanged: if (visible && calendar) calendar.loadCalendarCacheIfNeeded()

    // Made only while the entries are being built.
    Loader {
        anchors.centerIn: parent
        active: page.calendar !== null && !page.calendar.isCalendarCacheReady
        visible: active
        sourceComponent: Column {
            objectName: "calendarLoadingView"
            spacing: 14
            Spinner {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 32
                color: Appearance.secondaryTextColor
            }
            Text {
                text: "Chargement du calendrier…"
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Appearance.adaptiveColor(0.62, 0.65)
            }
        }
    }

    RowLayout {
        objectName: "calendarScreenLayout"
        visible: page.calendar !== null && page.calendar.isCalendarCacheReady
        anchors.fill: parent
        spacing: 20

        CalendarMonthGrid {
            Layout.fillWidth: true
            Layout.fillHeight: true
            calendar: page.calendar
        }
        CalendarEventLists {
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            calendar: page.calendar
        }
    }
}
