import QtQuick
import QtQuick.Controls
import VelbraZevi

// One day of the month grid: its number (marked today and when selected),
// the first entries as coloured pills and "+N" for those that do not fit. A
// tap selects the day, or clears the selection when it is the selected one.
AbstractButton {
    id: root
    objectName: cell.isBlank ? "calendarBlankCell" : "calendarDayCell"
    FocusRing { shown: parent.visualFocus; cornerRadius: 6; z: 1 }
    required property calendarCell cell
    required property int index
    property CalendarState calendar
    readonly property color accent: Appearance.accentColor
    enabled: !cell.isBlank
    padding: 3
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
        Repeater {
            model: root.cell.pills
            delegate: Rectangle {
                required property var modelData
                readonly property color tint: Appearance.colorFromHex(modelData.colorHex)
                objectName: "calendarDayPill"
                width: root.availableWidth
                height: pillRow.implicitHeight + 2
                radius: 3
                color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
                Row {
                    id: pillRow
                    x: 2
                    y: 1
                    width: parent.width - 4
                    spacing: 3
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 2.5
                        height: 10
                        radius: 1.5
                        color: parent.parent.tint
                    }
                    Text {
                        width: parent.width - 6
                        text: modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 9
                        font.weight: Font.Medium
                        color: Appearance.primaryTextColor
                    }
                }
            }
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
