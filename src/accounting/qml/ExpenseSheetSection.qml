import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A collapsible section of an expense sheet: a header that opens it (and
// closes the open one), over its content on a panel card.
ColumnLayout {
    id: root
    property ExpenseFormState form: null
    property string key: ""
    property string symbol: ""
    property string title: ""
    property string badge: ""
    // The content draws its own card ("categories").
    property bool plain: false
    readonly property bool isOpen: form && form.openSection === key
    default property alias content: holder.data

    objectName: "expenseSection_" + key
    Layout.fillWidth: true
    spacing: isOpen ? 12 : 0

    AbstractButton {
        id: header
        objectName: "expenseSectionHeader_" + root.key
        Layout.fillWidth: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: root.title
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: root.form.toggleSection(root.key)
        implicitHeight: headerRow.implicitHeight + 28
        contentItem: Item {}
        background: Rectangle {
            radius: 18
            color: Appearance.subtleFill
            border.width: header.visualFocus ? 2 : 0
            border.color: Appearance.accentColor
            RowLayout {
                id: headerRow
                anchors.fill: parent
                anchors.margins: 14
                spacing: 10
                DetailSectionHeader {
                    Layout.fillWidth: true
                    symbol: root.symbol
                    title: root.title
                    badge: root.badge
                    isExpanded: root.isOpen
                }
            }
        }
    }
    AccordionBodyView {
        isExpanded: root.isOpen
        Rectangle {
            width: parent.width
            implicitHeight: holder.implicitHeight + (root.plain ? 0 : 28)
            radius: 18
            color: root.plain ? "transparent" : Appearance.panelSurfaceColor
            ColumnLayout {
                id: holder
                x: root.plain ? 0 : 14
                y: root.plain ? 0 : 14
                width: parent.width - (root.plain ? 0 : 28)
                spacing: 14
            }
        }
    }
}
