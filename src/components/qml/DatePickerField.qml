import QtQuick
import QtQuick.Controls
import VelbraZevi

// A day field of a form: the date written in French ("15 décembre 2026") on a
// faint box; a click, Space or Return opens the calendar.
//
//   DatePickerField { value: form.issueDate; onPicked: (y, m, d) => form.setIssueDay(y, m, d) }
AbstractButton {
    id: root
    objectName: "datePickerField"
    property date value: new Date()
    signal picked(int year, int month, int day)

    readonly property string dateText: value.toLocaleDateString(Qt.locale("fr_FR"), "d MMMM yyyy")
    focusPolicy: Qt.StrongFocus
    implicitWidth: Math.max(150, label.implicitWidth + 46)
    implicitHeight: 32
    Accessible.name: dateText
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: {
        popup.active = true
        popup.item.open()
    }

    contentItem: Item {
        SymbolIcon {
            id: icon
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            symbol: "calendar"
            size: 13
            color: Appearance.secondaryTextColor
        }
        Text {
            id: label
            objectName: "datePickerText"
            anchors.left: icon.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.dateText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Appearance.primaryTextColor
        }
    }
    background: Rectangle {
        radius: 8
        color: root.hovered ? Appearance.adaptiveColor(0.08, 0.1) : Appearance.subtleFill
        border.width: root.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
    }

    // Made at its first opening: a form of several days would make as many
    // calendars of six weeks each.
    Loader {
        id: popup
        active: false
        sourceComponent: DatePickerPopup {
            y: root.height + 4
            selectedDate: root.value
            onPicked: (year, month, day) => root.picked(year, month, day)
        }
    }
}
