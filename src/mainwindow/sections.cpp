// The sections of the main window, one line each. A section built in its own
// folder replaces its placeholder line here (see docs/sections.md).

#include "content_view.h"

#include "accounting/accounting_state.h"
#include "calendar/calendar_state.h"
#include "clients/clients_state.h"
#include "clients/services_state.h"
#include "dashboard/dashboard_state.h"
#include "documents/editor/document_editor_sheets.h"
#include "documents/section/documents_state.h"
#include "externaltools/external_tools_state.h"
#include "navigation/navigation_state.h"
#include "projects/projects_state.h"
#include "section/section_services.h"
#include "section/section_state.h"
#include "settings/settings_state.h"
#include "stock/stock_state.h"

// Builds the sections of the window and hands each one to addSection with the same store and
// window services. The sheets of the document editor and of the settings are registered before any
// section exists. The dashboard and the sidebar receive callbacks instead of values, so what they
// ask for is worked out at the time of the call.
void ContentView::registerSections()
{
    registerDocumentEditorSheets();
    registerSettingsSheets();
    WindowServices *services = m_services.get();
    // The calendar is looked up by key inside the callback because it is only added further down;
    // a pointer fetched here would be null. The other two callbacks capture the navigation pointer
    // by value: one selects a page, the other opens it in a new tab.
    addSection(new DashboardState(m_store, services,
                                  {[this] { return qobject_cast<CalendarState *>(section(QStringLiteral("calendar"))); },
                                   [nav = m_navigation](const QString &key) { nav->selectMenuItem(key, false); },
                                   [nav = m_navigation](const QString &key) { nav->openNewTab(key); }}));
    addSection(new ProjectsState(m_store, services));
    addSection(new DocumentsState(m_store, services));
    // The counter reads the store at each call, so its two counts follow the session that is
    // loaded then.
    m_navigation->setDepositDecisionCounter([store = m_store] {
        return SidebarMenu::DepositDecisionCounts{DocumentsState::documentsAwaitingDecision(*store),
                                                  DocumentsState::projectsAwaitingDecision(*store)};
    });
    addSection(new ClientsState(m_store, services));
    addSection(new ServicesState(m_store, services));
    addSection(new StockState(m_store, services));
    addSection(new AccountingState(m_store, services));
    addSection(new ExternalToolsState(m_store, services));
    addSection(new CalendarState(m_store, services));
    addSection(new SettingsState(m_store, services));
}
