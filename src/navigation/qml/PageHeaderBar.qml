import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The page header: the sidebar toggle, the global search, the dashboard
// button, the section's title and filters, the add or export button, the list
// search field and the logo, over a hairline 14 points below. Which slots
// show comes from the navigation's rules for the section.
Item {
    id: root
    objectName: "pageHeaderBar"
    required property ContentView contentView
    readonly property NavigationState navigation: contentView.navigation
    readonly property string key: contentView.selectedMenuKey
    // The accounting section's selected sub-tab decides its add or export button.
    readonly property var accountingSection: contentView.section("accounting")
    readonly property string accountingTab: accountingSection && accountingSection.selectedAccountingTab !== undefined
                                            ? accountingSection.selectedAccountingTab : "summary"
    // The stock section's wishlist mode decides its slots.
    readonly property var stockSection: contentView.section("stock")
    readonly property bool wishlistMode: stockSection !== null && stockSection.showWishlistMode === true
    // The add button of the external tools shows once their gate is passed.
    readonly property var toolsSection: contentView.section("externalTools")
    readonly property bool toolsUnlocked: toolsSection !== null && toolsSection.isExternalToolsUnlocked === true
    readonly property pageHeaderSlots slots: navigation.headerSlots(key, navigation.isSidebarOpen, accountingTab, toolsUnlocked, wishlistMode)
    readonly property bool light: Appearance.isLight

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 14

        // The row is a layout of its own, not one inside the column: nested,
        // it could take a child shown on a page switch and never place it
        // (left at x = 0, over the first button) until its width changed.
        Item {
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight

            RowLayout {
                id: headerRow
                objectName: "pageHeaderRow"
                width: parent.width
                spacing: 12

                ChromeIconTile {
                    objectName: "sidebarToggleButton"
                    side: 40
                    symbol: "sidebar.left"
                    symbolSize: 18
                    symbolColor: Qt.rgba(Appearance.primaryTextColor.r, Appearance.primaryTextColor.g,
                                         Appearance.primaryTextColor.b, Appearance.primaryTextColor.a * 0.95)
                    helpText: root.navigation.isSidebarOpen ? "Fermer le menu latéral" : "Ouvrir le menu latéral"
                    onClicked: root.navigation.toggleSidebar()
                }
                ChromeIconTile {
                    objectName: "globalSearchButton"
                    side: 40
                    symbol: "magnifyingglass"
                    symbolSize: 17
                    symbolColor: Qt.rgba(Appearance.primaryTextColor.r, Appearance.primaryTextColor.g,
                                         Appearance.primaryTextColor.b, Appearance.primaryTextColor.a * 0.95)
                    helpText: "Recherche globale"
                    onClicked: root.navigation.showGlobalSearch()
                }
                ChromeIconTile {
                    objectName: "dashboardButton"
                    visible: root.slots.dashboardButton
                    side: 40
                    symbol: "square.grid.2x2.fill"
                    symbolSize: 17
                    symbolColor: Qt.rgba(Appearance.primaryTextColor.r, Appearance.primaryTextColor.g,
                                         Appearance.primaryTextColor.b, Appearance.primaryTextColor.a * 0.95)
                    helpText: "Tableau de bord"
                    onClicked: root.navigation.goToDashboardFromHeader()
                }
                Text {
                    objectName: "sectionTitle"
                    visible: root.slots.title
                    Layout.minimumWidth: 0
                    Layout.fillWidth: false
                    text: root.navigation.sectionTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 30
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }

                Item {
                    objectName: "headerSpacer"
                    Layout.fillWidth: true
                }

                CalendarFilterDropdown {
                    readonly property var calendarSection: root.slots.calendarDropdown ? root.contentView.section("calendar") : null
                    visible: calendarSection !== null && calendarSection.filterItems.length > 0
                    items: calendarSection ? calendarSection.filterItems : []
                    selection: calendarSection ? calendarSection.disabledKeys : []
                    onEdited: (keys) => calendarSection.setCalendarDisabledCategories(keys)
                    onToggled: calendarSection.saveCalendarFiltersAndResync()
                }
                HeaderSectionFilters {
                    // Narrower than it would be where the header lacks room (see the project tabs).
                    Layout.fillWidth: true
                    visible: root.slots.rightGroup && root.slots.filters !== "none"
                    contentView: root.contentView
                    filters: root.slots.filters
                }
                HeaderActionTile {
                    objectName: "headerAddButton"
                    visible: root.slots.rightGroup && root.slots.action === "add"
                    helpText: "Ajouter"
                    text: "+"
                    onClicked: root.contentView.handleShortcutNew()
                }
                HeaderActionTile {
                    objectName: "receiptsBookExportButton"
                    visible: root.slots.rightGroup && root.slots.action === "exportReceiptsBook"
                    helpText: "Exporter le livre de recettes"
                    symbol: "arrow.down.circle.fill"
                    onClicked: root.navigation.requestReceiptsBookExport()
                }
                HeaderSearchField {
                    visible: root.slots.rightGroup && root.slots.searchField
                    contentView: root.contentView
                }

                Image {
                    objectName: "headerLogo"
                    visible: root.slots.logo
                    Layout.leftMargin: 6
                    Layout.preferredWidth: 100
                    Layout.preferredHeight: 44
                    source: root.contentView.appLogoSource
                    sourceSize.height: 88
                    fillMode: Image.PreserveAspectFit
                    horizontalAlignment: Image.AlignRight
                    smooth: true
                    mipmap: true
                }
            }
        }

        GradientRect {
            objectName: "pageHeaderDivider"
            Layout.fillWidth: true
            implicitHeight: 1
            fillAxis: GradientRect.Horizontal
            fillColors: root.light ? [Qt.rgba(0, 0, 0, 0.12), Qt.rgba(0, 0, 0, 0.05), Qt.rgba(0, 0, 0, 0)]
                                   : [Qt.rgba(1, 1, 1, 0.15), Qt.rgba(1, 1, 1, 0.05), Qt.rgba(1, 1, 1, 0)]
        }
    }

    // The receipts book's choice of format, over the whole window.
    AppAlert {
        parent: root.Window.window ? root.Window.window.contentItem : root
        isPresented: root.navigation.showRecipeBookExportDialog
        build: () => root.navigation.receiptsBookExportAlert()
        onDismissed: root.navigation.showRecipeBookExportDialog = false
    }
}
