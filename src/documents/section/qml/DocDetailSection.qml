import QtQuick
import QtQuick.Layouts
import VelbraZevi

// One accordion section of the detail panel: the header toggles the body.
ColumnLayout {
    id: root
    property string key: ""
    property string symbol: ""
    property string title: ""
    property string badge: ""
    property bool isExpanded: false
    property bool removeWhenCollapsed: false
    // The body, built while the section is open (or always, unless removed when collapsed).
    property Component bodyComponent: null
    signal toggled()

    objectName: "documentSection_" + key
    spacing: isExpanded ? 12 : 0

    FocusScope {
        id: header
        objectName: "sectionHeader_" + root.key
        Layout.fillWidth: true
        implicitHeight: headerRow.implicitHeight + 28
        activeFocusOnTab: true
        Keys.onSpacePressed: root.toggled()
        Keys.onReturnPressed: root.toggled()
        Keys.onEnterPressed: root.toggled()
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: Appearance.subtleFill
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            radius: 20
            color: "transparent"
            border.width: 2
            border.color: Appearance.accentColor
            visible: header.activeFocus
        }
        DetailSectionHeader {
            id: headerRow
            anchors.fill: parent
            anchors.margins: 14
            symbol: root.symbol
            title: root.title
            badge: root.badge
            isExpanded: root.isExpanded
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: { header.forceActiveFocus(); root.toggled() }
        }
    }
    AccordionBodyView {
        id: body
        Layout.fillWidth: true
        isExpanded: root.isExpanded
        removeWhenCollapsed: root.removeWhenCollapsed
        Loader {
            width: parent.width
            active: root.isExpanded || !root.removeWhenCollapsed
            sourceComponent: root.bodyComponent
        }
    }
}
