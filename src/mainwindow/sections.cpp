// The sections of the main window, one line each. A section built in its own
// folder replaces its placeholder line here (see SECTIONS.md).

#include "content_view.h"

#include "clients/clients_state.h"
#include "clients/services_state.h"

#include "mainwindow/section_services.h"
#include "mainwindow/section_state.h"

void ContentView::registerSections()
{
    WindowServices *services = m_services.get();
    const auto placeholder = [&](const char *key, const char *page, bool creatable) {
        addSection(new PlaceholderSection(m_store, services, QString::fromLatin1(key), QString::fromLatin1(page),
                                          creatable));
    };
    placeholder("dashboard", "pages/DashboardPage", false);
    placeholder("projects", "pages/ProjectsPage", true);
    placeholder("documents", "pages/DocumentsPage", true);
    addSection(new ClientsState(m_store, services));
    addSection(new ServicesState(m_store, services));
    placeholder("stock", "pages/StockPage", true);
    placeholder("accounting", "pages/AccountingPage", true);
    placeholder("externalTools", "pages/ExternalToolsPage", true);
    placeholder("calendar", "pages/CalendarPage", true);
    placeholder("settings", "pages/SettingsPage", false);
}
