import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The activities: filter bar, cards or empty state, and the detail panel of
// the selected activity beside the list.
Item {
    id: page
    objectName: "projectsPage"
    required property ContentView contentView
    readonly property ProjectsState projects: contentView.section("projects") as ProjectsState
    readonly property ListsState lists: contentView.lists
    readonly property int revision: projects ? projects.revision : 0
    property projectCard noCard

    RowLayout {
        anchors.fill: parent
        spacing: 20

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
            spacing: 18

            Text {
                visible: page.lists.showArchivedProjects
                text: page.contentView.menuDisplayName("projects") + " archivés"
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.bold: true
                color: Appearance.primaryTextColor
            }

            // Filter bar: the filters, then the order and the client menu at
            // the right end, or on a line of their own when the row is too
            // narrow for both (a panel open beside the list).
            Flow {
                id: filterBar
                objectName: "projectsFilterBar"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 8
                Flow {
                    id: leftFilters
                    // On one line while the row holds them all, else wrapped.
                    readonly property real naturalWidth: {
                        let total = 0
                        let shown = 0
                        for (let i = 0; i < children.length; ++i) {
                            const child = children[i]
                            if (child.visible) {
                                total += child.width
                                ++shown
                            }
                        }
                        return total + Math.max(0, shown - 1) * spacing
                    }
                    width: Math.min(filterBar.width, naturalWidth)
                    spacing: 8
                    YearPickerDropdown {
                        visible: page.lists.projectYears.length > 0
                        items: page.lists.projectYears
                        selection: page.lists.selectedProjectYearFilter
                        onEdited: (value) => page.lists.selectedProjectYearFilter = value
                    }
                    MonthPickerDropdown {
                        visible: page.lists.projectYears.length > 0 && page.lists.projectMonths.length > 0
                        items: page.lists.projectMonths
                        selection: page.lists.selectedProjectMonthFilter
                        onEdited: (value) => page.lists.selectedProjectMonthFilter = value
                    }
                    MultiStateDropdown {
                        objectName: "projectStatusFilter"
                        visible: !page.lists.showArchivedProjects
                        title: "Statuts"
                        useColorDot: false
                        items: {
                            page.revision
                            const options = page.projects ? page.projects.statusFilterOptions() : []
                            return options.map(o => ({ id: o.id, label: o.label, color: Appearance.tagColor(o.colorOption) }))
                        }
                        selection: page.lists.selectedProjectStatusFilter
                        onEdited: (ids) => page.lists.selectedProjectStatusFilter = ids
                    }
                    TagFilterDropdown {
                        id: tagFilter
                        readonly property var tags: { page.revision; return page.projects ? page.projects.tagFilterItems(page.lists.selectedProjectTab) : [] }
                        visible: tags.length > 0
                        title: "Tags"
                        items: tags
                        showNoItemOption: true
                        noItemLabel: "Sans tag"
                        noItemIcon: "tag.slash"
                        showSearchBar: true
                        itemCounts: { page.revision; return page.projects.tagUsageCounts() }
                        selection: page.lists.selectedProjectTagFilter
                        onEdited: (ids) => page.lists.selectedProjectTagFilter = ids
                    }
                    Button {
                        objectName: "clearProjectFilters"
                        // The filters the rule reads, so that the binding follows them.
                        visible: {
                            page.lists.selectedProjectYearFilter; page.lists.selectedProjectMonthFilter
                            page.lists.selectedProjectStatusFilter; page.lists.selectedProjectTagFilter
                            page.lists.selectedProjectClientFilter
                            return page.projects ? page.projects.hasActiveFilters(page.lists) : false
                        }
                        flat: true
                        text: "Effacer tous les filtres actifs"
                        onClicked: page.lists.resetProjectFilters()
                    }
                }
                RowLayout {
                    id: rightFilters
                    readonly property real besideWidth: filterBar.width - leftFilters.width - filterBar.spacing
                    width: besideWidth >= implicitWidth ? besideWidth : filterBar.width
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    SortOrderMenu {
                        order: page.lists.projectSortOrderRaw
                        onChosen: (raw) => page.lists.projectSortOrderRaw = raw
                    }
                    ProjectComboBox {
                        objectName: "projectClientFilter"
                        readonly property var choices: [{ id: "", name: "Tous les clients" }].concat(page.lists.projectClientFilterChoices)
                        visible: page.lists.projectClientFilterChoices.length > 0
                        implicitWidth: 190
                        implicitHeight: 30
                        model: choices
                        textRole: "name"
                        valueRole: "id"
                        currentIndex: Math.max(0, choices.findIndex(c => c.id === page.lists.selectedProjectClientFilter))
                        onActivated: (index) => page.lists.selectedProjectClientFilter = choices[index].id
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 0.5; color: Qt.alpha(Appearance.secondaryTextColor, 0.18) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }

            PageListView {
                id: list
                objectName: "projectsList"
                visible: count > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 16
                topMargin: 10
                keyNavigationEnabled: true
                rows: page.lists.filteredProjects
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: ProjectCard {
                    required property string recordID
                    required property string title
                    required property string info
                    required property string status
                    required property var iconName
                    required property var photoURL
                    width: list.width - 4
                    x: 2
                    projectID: recordID
                    projectTitle: title
                    projectInfo: info
                    projectStatus: status
                    visualIcon: iconName ? iconName : ""
                    photo: photoURL ? photoURL : ""
                    searchText: page.lists.searchText
                    values: { page.revision; return page.projects ? page.projects.card(recordID) : page.noCard }
                    selected: page.projects && page.projects.selectedProjectID === recordID
                    loading: !page.contentView.isDataLoaded
                    onActivated: page.projects.selectProjectFromList(recordID)
                }
            }

            EmptyState {
                objectName: "projectsEmptyState"
                visible: list.count === 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                readonly property projectEmptyState empty: { page.revision; return page.projects ? page.projects.emptyState() : noEmptyState }
                property projectEmptyState noEmptyState
                symbol: "briefcase"
                title: empty.title
                message: empty.message
                buttonTitle: empty.showsButton ? "Créer ma première activité" : ""
                buttonName: "firstProjectButton"
                onButtonClicked: page.projects.openNewForm()
            }
        }

        Rectangle {
            objectName: "projectDetailPanel"
            visible: page.projects && page.projects.selectedProjectID !== ""
            Layout.fillHeight: true
            Layout.preferredWidth: 440
            Layout.minimumWidth: 330
            Layout.maximumWidth: 500
            radius: 24
            color: Appearance.panelSurfaceColor
            ScrollView {
                id: detailScroll
                anchors.fill: parent
                clip: true
                contentWidth: availableWidth
                // Made once the page has placed the panel: made at no width
                // while still hidden, it was laid out again at each width its
                // sections passed through until Qt gave up (« Polish loop
                // detected ») and left its rows where they were.
                Loader {
                    width: detailScroll.availableWidth
                    active: detailScroll.availableWidth > 0
                    sourceComponent: ProjectDetailPanel { projects: page.projects }
                }
            }
        }
    }
}
