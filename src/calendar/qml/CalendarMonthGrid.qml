import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The month header (title, previous and next month, "Aujourd'hui", settings,
// add) over the grid of the month's days, weeks starting on Monday.
ColumnLayout {
    id: root
    required property CalendarState calendar
    spacing: 16

    RowLayout {
        objectName: "calendarMonthHeader"
        Layout.fillWidth: true
        spacing: 16

        AbstractButton {
            objectName: "calendarPreviousMonthButton"
            FocusRing { shown: parent.visualFocus; cornerRadius: 8; z: 1 }
            implicitWidth: 32
            implicitHeight: 32
            Accessible.name: "Mois précédent"
            contentItem: SymbolIconTile { symbol: "chevron.left"; side: 32 }
            background: null
            onClicked: root.calendar.changeCalendarMonth(-1)
        }
        Text {
            objectName: "calendarMonthTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.calendar.monthTitle
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Appearance.primaryTextColor
        }
        AbstractButton {
            objectName: "calendarNextMonthButton"
            FocusRing { shown: parent.visualFocus; cornerRadius: 8; z: 1 }
            implicitWidth: 32
            implicitHeight: 32
            Accessible.name: "Mois suivant"
            contentItem: SymbolIconTile { symbol: "chevron.right"; side: 32 }
            background: null
            onClicked: root.calendar.changeCalendarMonth(1)
        }
        AbstractButton {
            id: todayButton
            objectName: "calendarTodayButton"
            FocusRing { shown: parent.visualFocus; cornerRadius: 6; z: 1 }
            implicitWidth: todayText.implicitWidth + 20
            implicitHeight: 26
            contentItem: Text {
                id: todayText
                text: "Aujourd'hui"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Appearance.primaryTextColor
            }
            background: Rectangle {
                radius: 6
                color: todayButton.down ? Appearance.adaptiveColor(0.1, 0.14) : Appearance.subtleFill
                border.width: 1
                border.color: Appearance.adaptiveColor(0.12, 0.16)
            }
            onClicked: root.calendar.goToCalendarToday()
        }
        Item { Layout.fillWidth: true }
        AbstractButton {
            objectName: "calendarSettingsButton"
            FocusRing { shown: parent.visualFocus; cornerRadius: 15; z: 1 }
            implicitWidth: 30
            implicitHeight: 30
            ToolTip.visible: hovered
            ToolTip.text: "Paramètres du calendrier"
            background: Rectangle { radius: 15; color: Appearance.subtleFill }
            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "gearshape"
                    size: 13
                    color: Appearance.adaptiveColor(0.62, 0.65)
                }
            }
            onClicked: root.calendar.openCalendarSettingsSheet()
        }
        AbstractButton {
            objectName: "calendarAddButton"
            FocusRing { shown: parent.visualFocus; cornerRadius: 15; z: 1 }
            implicitWidth: 30
            implicitHeight: 30
            ToolTip.visible: hovered
            ToolTip.text: "Ajouter un événement"
            background: Rectangle { radius: 15; color: Appearance.accentColor }
            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "plus"
                    size: 13
                    color: "white"
                }
            }
            onClicked: root.calendar.openNewCalendarEventSheet()
        }
    }

    Rectangle {
        id: panel
        objectName: "calendarGridPanel"
        Layout.fillWidth: true
        Layout.fillHeight: true
        radius: 18
        color: Appearance.panelSurfaceColor
        clip: true

        Binding {
            target: root.calendar
            property: "gridPanelHeight"
            value: panel.height
        }

        Column {
            id: gridColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 2
            readonly property real cellWidth: (width - 6) / 7

            Row {
                spacing: 1
                bottomPadding: 4
                Repeater {
                    model: ["Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"]
                    delegate: Text {
                        required property string modelData
                        width: gridColumn.cellWidth
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: Appearance.adaptiveColor(0.62, 0.65)
                    }
                }
            }
            Grid {
                objectName: "calendarGrid"
                columns: 7
                rowSpacing: 1
                columnSpacing: 1
                Repeater {
                    model: root.calendar.monthCells
                    delegate: CalendarDayCell {
                        width: gridColumn.cellWidth
                        height: root.calendar.cellHeight
                        calendar: root.calendar
                    }
                }
            }
        }
    }
}
