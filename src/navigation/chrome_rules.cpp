/*
 * Decides, without keeping state, what the window's frame shows and which record selections a
 * navigation step drops. Most functions turn the selected menu key, a count or a list into a
 * result that the caller applies. Menu keys are compared as texts with MenuKeys, and a key without
 * a rule of its own falls through to a default result.
 */
#include "chrome_rules.h"

#include "appcore/recent_files_store.h"
#include "model/tag_client_records.h"
#include "navigation/sidebar_menu.h"
#include "platform/symbols.h"

#include <QFileInfo>
#include <QSet>
#include <QUrl>

namespace ChromeRules {

namespace {

using RS = RecordSelection;
// The first flag is wrapped in RecordSelections so that each following | works on the flags type.
// The section rules below subtract their own record from this set.
const RecordSelections recordPanels = RecordSelections(RS::project) | RS::client | RS::service | RS::document
                                      | RS::stockItem | RS::wishlistItem;

} // namespace

RecordSelections selectionsClearedBySelecting(const QString &key)
{
    if (key == MenuKeys::dashboard || key == MenuKeys::accounting || key == MenuKeys::externalTools)
        return allRecordSelections;
    if (key == MenuKeys::projects)
        return recordPanels & ~RecordSelections(RS::project);
    if (key == MenuKeys::documents)
        return recordPanels & ~RecordSelections(RS::document);
    if (key == MenuKeys::clients)
        return recordPanels & ~RecordSelections(RS::client);
    if (key == MenuKeys::services)
        return recordPanels & ~RecordSelections(RS::service);
    // Stock is the one section with two kinds of record, so both stay: project, client, service
    // and document are cleared.
    if (key == MenuKeys::stock)
        return recordPanels & ~(RecordSelections(RS::stockItem) | RS::wishlistItem);
    // Other keys, such as the calendar and the settings, clear nothing, so selections survive a
    // visit there.
    return {};
}

// Not interchangeable with recordPanels: wishlistItem is not in this set.
RecordSelections selectionsClearedByOpeningSidebar()
{
    return RecordSelections(RS::project) | RS::client | RS::service | RS::document | RS::stockItem;
}

HeaderSlots pageHeaderSlots(const HeaderInputs &inputs)
{
    const QString &key = inputs.selectedMenuKey;
    HeaderSlots result;
    result.dashboardButton = key != MenuKeys::dashboard;
    // The title and logo depend on the sidebar alone and are set before the early return, so they
    // apply to pages without a right group too.
    result.title = !inputs.isSidebarOpen;
    result.logo = !inputs.isSidebarOpen;
    result.calendarDropdown = key == MenuKeys::calendar;
    result.rightGroup = key != MenuKeys::settings && key != MenuKeys::dashboard && key != MenuKeys::calendar;
    // The dashboard, calendar and settings leave here, with search field, filters and action as
    // HeaderSlots initialises them.
    if (!result.rightGroup)
        return result;

    result.searchField = true;
    // Adding is the default that the branches below override. A section without a branch, such as
    // services, keeps the search field and this action and gets no filters.
    result.action = HeaderAction::add;
    if (key == MenuKeys::projects) {
        result.filters = HeaderFilters::projectTabs;
    } else if (key == MenuKeys::documents) {
        result.filters = HeaderFilters::documentKindChips;
    } else if (key == MenuKeys::clients) {
        result.filters = HeaderFilters::clientKindChips;
    } else if (key == MenuKeys::stock) {
        if (!inputs.showWishlistMode)
            result.filters = HeaderFilters::stockLevelChips;
    } else if (key == MenuKeys::accounting) {
        // There is no default label, so a compiler that checks switches can point out a new tab
        // that has no case. The last three tabs keep the add action.
        switch (inputs.selectedAccountingTab) {
        case AccountingTab::summary:
            result.action = HeaderAction::none;
            break;
        case AccountingTab::recipeBook:
            result.action = HeaderAction::exportReceiptsBook;
            break;
        case AccountingTab::purchases:
        case AccountingTab::urssaf:
        case AccountingTab::recurring:
            break;
        }
    } else if (key == MenuKeys::externalTools) {
        // Locked tools lose only the add action; the search field stays.
        if (!inputs.isExternalToolsUnlocked)
            result.action = HeaderAction::none;
    }
    return result;
}

QString headerFiltersName(HeaderFilters filters)
{
    switch (filters) {
    // Breaks out to the final return, which also covers a value outside the enumerators, so the
    // function always returns a name.
    case HeaderFilters::none:
        break;
    case HeaderFilters::projectTabs:
        return QStringLiteral("projectTabs");
    case HeaderFilters::documentKindChips:
        return QStringLiteral("documentKindChips");
    case HeaderFilters::clientKindChips:
        return QStringLiteral("clientKindChips");
    case HeaderFilters::stockLevelChips:
        return QStringLiteral("stockLevelChips");
    }
    return QStringLiteral("none");
}

QString headerActionName(HeaderAction action)
{
    switch (action) {
    case HeaderAction::none:
        break;
    case HeaderAction::add:
        return QStringLiteral("add");
    case HeaderAction::exportReceiptsBook:
        return QStringLiteral("exportReceiptsBook");
    }
    return QStringLiteral("none");
}

QStringList projectTabTitles(const QStringList &projectTypeOptions)
{
    // value() falls back when the index is out of range, so the result always has three titles: a
    // list holding only "Chantiers" gives "Tout", "Chantiers", "Autre". Options after the second
    // are ignored, and an empty option is kept as it is.
    return {QStringLiteral("Tout"), projectTypeOptions.value(0, QStringLiteral("Clients")),
            projectTypeOptions.value(1, QStringLiteral("Autre"))};
}

std::optional<ClientKind> toggledClientKind(std::optional<ClientKind> current, std::optional<ClientKind> chosen)
{
    // Choosing the active kind again removes the filter: professionnel over professionnel gives
    // none, particulier over professionnel gives particulier.
    if (!chosen || current == chosen)
        return std::nullopt;
    return chosen;
}

QStringList statusSelectionOfKind(const QStringList &selected, const QList<TagItem> &statuses)
{
    QSet<QUuid> ids;
    for (const TagItem &status : statuses)
        ids.insert(status.id);
    QStringList kept;
    for (const QString &text : selected) {
        const QUuid id(text);
        // Comparing parsed identifiers makes letter case irrelevant. Unreadable text parses to the
        // null identifier, which the first test rejects even if a status has a null id. Kept texts
        // retain their spelling, order and repetitions.
        if (!id.isNull() && ids.contains(id))
            kept.append(text);
    }
    return kept;
}

QString bellSymbol(int count)
{
    return count > 0 ? VZ_SYMBOL("bell.badge.fill") : VZ_SYMBOL("bell.fill");
}

QString bellBadgeText(int count)
{
    // The badge stops at 99 while the tooltip gives the full number: for 150 they read "99" and
    // "Notifications (150)".
    return count > 0 ? QString::number(std::min(count, 99)) : QString();
}

QString bellTooltip(int count)
{
    return count > 0 ? QStringLiteral("Notifications (%1)").arg(count) : QStringLiteral("Notifications");
}

QList<RecentEntry> otherRecentSessions(const QList<RecentEntry> &entries, const QString &currentSessionURLString)
{
    // Without this, an empty current address would drop the entries whose own address is empty.
    if (currentSessionURLString.isEmpty())
        return entries;
    QList<RecentEntry> others;
    for (const RecentEntry &entry : entries) {
        // An exact text comparison: the same file written as a different URL text stays in the
        // list.
        if (entry.urlString != currentSessionURLString)
            others.append(entry);
    }
    return others;
}

QString recentSessionName(const RecentEntry &entry)
{
    // Trimming serves only the test for a blank name; the name is returned with its spaces as
    // stored.
    if (entry.sessionName && !entry.sessionName->trimmed().isEmpty())
        return *entry.sessionName;
    const QUrl url(entry.urlString, QUrl::StrictMode);
    // completeBaseName removes only the last suffix, and fileName decodes percent escapes, so
    // "Mon%20atelier.v2.json" becomes "Mon atelier.v2". An invalid URL or one ending in a slash
    // leaves the name empty and leads to the placeholder.
    const QString baseName = url.isValid() ? QFileInfo(url.fileName()).completeBaseName() : QString();
    return baseName.isEmpty() ? QStringLiteral("Session sans nom") : baseName;
}

} // namespace ChromeRules
