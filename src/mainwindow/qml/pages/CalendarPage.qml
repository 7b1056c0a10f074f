import QtQuick
import VelbraZevi

// The calendar, or its loading state until its entries are ready.
Item {
    objectName: "calendarPage"
    required property ContentView contentView
}
