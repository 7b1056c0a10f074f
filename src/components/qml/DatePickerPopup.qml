import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A month calendar in French, Monday first: the arrows change the month, a
// click (or Return on the focused day) picks a day and closes.
//
//   DatePickerPopup { selectedDate: value; onPicked: (y, m, d) => … }   // m from 1 to 12
Popup {
    id: root
    objectName: "datePickerPopup"
    property date selectedDate: new Date()
    signal picked(int year, int month, int day)

    readonly property var frLocale: Qt.locale("fr_FR")
    property int shownYear: selectedDate.getFullYear()
    property int shownMonth: selectedDate.getMonth()
    // The day the keyboard moves over.
    property date focusDay: selectedDate

    padding: 12
    focus: true
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    onAboutToShow: {
        shownYear = selectedDate.getFullYear()
        shownMonth = selectedDate.getMonth()
        focusDay = selectedDate
        grid.forceActiveFocus()
    }

    function showMonth(delta) {
        const d = new Date(shownYear, shownMonth + delta, 1)
        shownYear = d.getFullYear()
        shownMonth = d.getMonth()
    }
    function moveFocus(days) {
        const d = new Date(focusDay.getFullYear(), focusDay.getMonth(), focusDay.getDate() + days)
        focusDay = d
        shownYear = d.getFullYear()
        shownMonth = d.getMonth()
    }
    function pick(d) {
        root.picked(d.getFullYear(), d.getMonth() + 1, d.getDate())
        root.close()
    }
    function sameDay(a, b) {
        return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
    }

    background: Rectangle {
        radius: 12
        color: Appearance.isLight ? "#ffffff" : "#2a2a2f"
        border.width: 1
        border.color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.1) : Qt.rgba(1, 1, 1, 0.12)
    }

    contentItem: ColumnLayout {
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            AbstractButton {
                objectName: "previousMonthButton"
                Accessible.name: "Mois précédent"
                focusPolicy: Qt.StrongFocus
                implicitWidth: 28; implicitHeight: 28
                Keys.onReturnPressed: clicked()
                contentItem: Item { SymbolIcon { anchors.centerIn: parent; symbol: "chevron.left"; size: 12; color: Appearance.primaryTextColor } }
                background: Rectangle {
                    radius: 7
                    color: parent.hovered ? Appearance.subtleFill : "transparent"
                    border.width: parent.visualFocus ? 2 : 0
                    border.color: Appearance.accentColor
                }
                onClicked: root.showMonth(-1)
            }
            Text {
                textFormat: Text.PlainText
                objectName: "monthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: {
                    const name = root.frLocale.standaloneMonthName(root.shownMonth, Locale.LongFormat)
                    return name.charAt(0).toUpperCase() + name.slice(1) + " " + root.shownYear
                }
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Appearance.primaryTextColor
            }
            AbstractButton {
                objectName: "nextMonthButton"
                Accessible.name: "Mois suivant"
                focusPolicy: Qt.StrongFocus
                implicitWidth: 28; implicitHeight: 28
                Keys.onReturnPressed: clicked()
                contentItem: Item { SymbolIcon { anchors.centerIn: parent; symbol: "chevron.right"; size: 12; color: Appearance.primaryTextColor } }
                background: Rectangle {
                    radius: 7
                    color: parent.hovered ? Appearance.subtleFill : "transparent"
                    border.width: parent.visualFocus ? 2 : 0
                    border.color: Appearance.accentColor
                }
                onClicked: root.showMonth(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: root.frLocale
            delegate: Text {
                required property string shortName
                text: shortName.charAt(0).toUpperCase() + shortName.slice(1, 3)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: Appearance.secondaryTextColor
            }
        }
        MonthGrid {
            id: grid
            objectName: "datePickerGrid"
            Layout.fillWidth: true
            implicitWidth: 7 * 34
            locale: root.frLocale
            year: root.shownYear
            month: root.shownMonth
            focus: true
            activeFocusOnTab: true
            Keys.onLeftPressed: root.moveFocus(-1)
            Keys.onRightPressed: root.moveFocus(1)
            Keys.onUpPressed: root.moveFocus(-7)
            Keys.onDownPressed: root.moveFocus(7)
            Keys.onReturnPressed: root.pick(root.focusDay)
            Keys.onEnterPressed: root.pick(root.focusDay)
            Keys.onSpacePressed: root.pick(root.focusDay)
            onClicked: (date) => root.pick(date)
            delegate: Rectangle {
                id: cell
                required property var model
                readonly property bool selected: root.sameDay(model.date, root.selectedDate)
                readonly property bool focused: grid.activeFocus && root.sameDay(model.date, root.focusDay)
                implicitWidth: 32
                implicitHeight: 28
                radius: 7
                color: selected ? Appearance.accentColor : "transparent"
                border.width: focused ? 2 : 0
                border.color: Appearance.accentColor
                opacity: model.month === root.shownMonth ? 1 : 0.35
                Text {
                    anchors.centerIn: parent
                    text: cell.model.day
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: cell.model.today ? Font.Bold : Font.Normal
                    color: cell.selected ? "white" : cell.model.today ? Appearance.accentColor : Appearance.primaryTextColor
                }
            }
        }
    }
}
