import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One accordion section of the activity panel: its header toggles it open.
ColumnLayout {
    id: section
    property ProjectsState projects
    property string key
    property string symbol
    property string title
    property int count: 0
    property bool showsCount: true
    readonly property bool isOpen: projects && projects.openProjectSection === key
    default property alias body: accordion.content
    spacing: isOpen ? 12 : 0

    AbstractButton {
        id: header
        objectName: "projectSection_" + section.key
        Layout.fillWidth: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: section.title
        implicitHeight: headerRow.implicitHeight + 28
        onClicked: section.projects.toggleSection(section.key)
        background: Rectangle {
            radius: 18
            color: Appearance.subtleFill
            border.width: header.visualFocus ? 2 : 0
            border.color: Appearance.accentColor
        }
        contentItem: DetailSectionHeader {
            id: headerRow
            anchors.margins: 14
            symbol: section.symbol
            title: section.title
            badge: section.showsCount && section.count > 0 ? String(section.count) : ""
            isExpanded: section.isOpen
        }
        leftPadding: 14; rightPadding: 14; topPadding: 14; bottomPadding: 14
    }
    AccordionBodyView {
        id: accordion
        Layout.fillWidth: true
        isExpanded: section.isOpen
    }
}
