import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The section's filter controls in the page header: the project type tabs and
// the archive toggle, the client kind chips with their counts, the document
// kind chips with the status and state dropdowns, or the stock level chips.
RowLayout {
    id: root
    required property ContentView contentView
    readonly property NavigationState navigation: contentView.navigation
    // "projectTabs", "clientKindChips", "documentKindChips", "stockLevelChips" or "none".
    property string filters: "none"
    readonly property color primary: Appearance.primaryTextColor

    objectName: "headerSectionFilters"
    spacing: 12

    // The long tabs give up width, down to a few letters each, where the header
    // lacks room (a session's long category names): the search field and the
    // buttons after them keep theirs, inside the window.
    RowLayout {
        objectName: "projectTypeTabs"
        visible: root.filters === "projectTabs"
        Layout.fillWidth: true
        Layout.rightMargin: 4
        spacing: 8
        LayoutRepeater {
            model: root.navigation.projectTabs
            delegate: HeaderChip {
                required property var modelData
                objectName: "projectTab"
                Layout.fillWidth: true
                Layout.minimumWidth: Math.min(implicitWidth, 100)
                Layout.maximumWidth: implicitWidth
                animatesSelection: true
                icon: modelData.icon
                title: modelData.title
                isSelected: modelData.isSelected
                onClicked: root.navigation.selectProjectTab(modelData.value)
            }
        }
        Rectangle {
            implicitWidth: 1
            implicitHeight: 20
            color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, root.primary.a * 0.3)
        }
    }

    Rectangle {
        id: archiveToggle
        objectName: "archiveToggle"
        visible: root.filters === "projectTabs"
        readonly property bool isOn: root.contentView.lists.showArchivedProjects
        implicitWidth: archiveRow.implicitWidth + 28
        implicitHeight: archiveRow.implicitHeight + 20
        radius: 14
        color: isOn ? Appearance.adaptiveColor(0.12, 0.14) : Appearance.adaptiveColor(0.06 * 0.6, 0.08 * 0.6)
        border.width: 1
        border.color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, isOn ? 0 : root.primary.a * 0.15)
        Behavior on color { ColorAnimation { duration: 220; easing.type: Easing.OutQuad } }
        Row {
            id: archiveRow
            anchors.centerIn: parent
            spacing: 6
            opacity: archiveToggle.isOn ? 1 : 0.55
            Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutQuad } }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "archivebox"
                size: 13
                color: root.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Archive"
                font.pixelSize: 13
                font.weight: Font.Medium
                color: root.primary
            }
        }
        KeyboardClickArea {
            onActivated: root.navigation.toggleArchivedProjects()
        }
    }

    // As the project tabs: the chips give up width, their names cut but
    // their counts whole, where the header lacks room (many clients).
    RowLayout {
        objectName: "clientKindChips"
        visible: root.filters === "clientKindChips"
        Layout.fillWidth: true
        spacing: 8
        LayoutRepeater {
            model: root.navigation.clientKindChips
            delegate: HeaderChip {
                required property var modelData
                objectName: "clientKindChip"
                Layout.fillWidth: true
                Layout.minimumWidth: narrowestWidth
                Layout.maximumWidth: implicitWidth
                icon: modelData.icon
                title: modelData.title
                detail: modelData.detail
                isSelected: modelData.isSelected
                onClicked: root.navigation.selectClientKindFilter(modelData.value)
            }
        }
    }

    RowLayout {
        objectName: "documentKindChips"
        visible: root.filters === "documentKindChips"
        spacing: 8
        LayoutRepeater {
            model: root.navigation.documentKindChips
            delegate: HeaderChip {
                required property var modelData
                objectName: "documentKindChip"
                icon: modelData.icon
                title: modelData.title
                isSelected: modelData.isSelected
                onClicked: root.navigation.selectDocumentKindChip(modelData.value)
            }
        }
    }

    DocumentFilterDropdowns {
        visible: root.filters === "documentKindChips"
        contentView: root.contentView
    }

    StockLevelChips {
        visible: root.filters === "stockLevelChips"
        contentView: root.contentView
    }
}
