import QtQuick
import QtQuick.Controls
import VelbraZevi

// One day of the month grid: its number (marked today and when selected),
// the first entries as coloured pills (painted as one item) and "+N" for
// those that do not fit. A tap selects the day, or clears the selection when
// it is the selected one.
AbstractButton {
    id: root
    objectName: cell.isBlank ? "calendarBlankCell" : "calendarDayCell"
    FocusRing { shown: parent.visualFocus; cornerRadius: 6; z: 1 }
    required property calendarCell cell
    required property int index
    property CalendarState calendar
    readonly property color accent: Appearance.accentColor
    enabled: !cell.isBlank
    padding: calendar ? calendar.cellPadding : 3
    Accessible.name: cell.dayKey

    background: Rectangle {
        radius: 6
        color: root.cell.isSelected ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.07) : "transparent"
        border.width: 1
        border.color: root.cell.isSelected ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.35) : "transparent"
    }

    contentItem: Column {
        spacing: 1
        clip: true
        visible: !root.cell.isBlank

        Rectangle {
            objectName: "calendarDayNumber"
            width: 18
            height: 18
            radius: 9
            color: root.cell.isToday ? root.accent
                 : root.cell.isSelected ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.12) : "transparent"
            Text {
                anchors.centerIn: parent
                text: root.cell.dayNumber
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: root.cell.isToday ? Font.Bold : Font.Medium
                color: root.cell.isToday ? "white" : root.cell.isSelected ? root.accent : Appearance.primaryTextColor
            }
        }
        CalendarPillStack {
            objectName: "calendarDayPills"
            width: root.availableWidth
            visible: pills.length > 0
            pills: root.cell.pills
            spacing: 1
            textColor: Appearance.primaryTextColor
        }
        Text {
            objectName: "calendarDayOverflow"
            visible: root.cell.overflowText !== ""
            leftPadding: 2
            text: root.cell.overflowText
            textFormat: Text.PlainText
            font.pixelSize: 9
            color: Appearance.adaptiveColor(0.62, 0.65)
        }
    }

    onClicked: if (calendar) calendar.tapDayCell(index)
}
