import QtQuick
import VelbraZevi

// The page of the section on screen, chosen by its menu key alone; any other
// key shows the settings.
Item {
    id: root
    objectName: "pageContent"
    required property ContentView contentView

    readonly property var pages: ({
        "dashboard": dashboardPage,
        "projects": projectsPage,
        "documents": documentsPage,
        "clients": clientsPage,
        "services": servicesPage,
        "stock": stockPage,
        "accounting": accountingPage,
        "externalTools": externalToolsPage,
        "calendar": calendarPage
    })

    Loader {
        id: loader
        objectName: "pageLoader"
        anchors.fill: parent
        sourceComponent: {
            const key = root.contentView.selectedMenuKey
            return Object.prototype.hasOwnProperty.call(root.pages, key) ? root.pages[key] : settingsPage
        }
    }

    Component { id: dashboardPage; DashboardPage { contentView: root.contentView } }
    Component { id: projectsPage; ProjectsPage { contentView: root.contentView } }
    Component { id: documentsPage; DocumentsPage { contentView: root.contentView } }
    Component { id: clientsPage; ClientsPage { contentView: root.contentView } }
    Component { id: servicesPage; ServicesPage { contentView: root.contentView } }
    Component { id: stockPage; StockPage { contentView: root.contentView } }
    Component { id: accountingPage; AccountingPage { contentView: root.contentView } }
    Component { id: externalToolsPage; ExternalToolsPage { contentView: root.contentView } }
    Component { id: calendarPage; CalendarPage { contentView: root.contentView } }
    Component { id: settingsPage; SettingsPage { contentView: root.contentView } }
}
