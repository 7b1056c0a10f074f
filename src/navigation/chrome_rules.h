#pragma once

// Rules of the navigation chrome that need no window: which record selections
// a move between sections clears, which slots the page header shows, the
// header's chips, the notification bell and the session menu's rows.

#include "model/enums.h"
#include "section/record_selection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct RecentEntry;
struct TagItem;

namespace ChromeRules {

// The selections that choosing a section in the sidebar (or on the dashboard)
// clears; a section keeps its own.
RecordSelections selectionsClearedBySelecting(const QString &key);
// Opening the sidebar outside full screen closes these detail panels.
RecordSelections selectionsClearedByOpeningSidebar();

// What the page header shows.
enum class HeaderFilters { none, projectTabs, documentKindChips, clientKindChips, stockLevelChips };
enum class HeaderAction { none, add, exportReceiptsBook };

struct HeaderInputs
{
    QString selectedMenuKey;
    bool isSidebarOpen = false;
    AccountingTab selectedAccountingTab = AccountingTab::summary;
    bool isExternalToolsUnlocked = false;
    bool showWishlistMode = false;
};

struct HeaderSlots
{
    bool sidebarToggle = true;
    bool globalSearch = true;
    bool dashboardButton = false;
    bool title = false;
    bool calendarDropdown = false;
    // The section filters, the add or export button and the search field.
    bool rightGroup = false;
    HeaderFilters filters = HeaderFilters::none;
    HeaderAction action = HeaderAction::none;
    bool searchField = false;
    bool logo = false;

    bool operator==(const HeaderSlots &) const = default;
};

HeaderSlots pageHeaderSlots(const HeaderInputs &inputs);
QString headerFiltersName(HeaderFilters filters);
QString headerActionName(HeaderAction action);

// The three project tabs: the values stored in selectedProjectTab and the
// titles shown (the first two project type names, else "Clients" and "Autre").
inline const QStringList projectTabValues{QStringLiteral("Tous"), QStringLiteral("Clients"), QStringLiteral("Autre")};
QStringList projectTabTitles(const QStringList &projectTypeOptions);

// A kind chip pressed: the kind, or none when it was already chosen; the
// all-clients chip (none) always gives none.
std::optional<ClientKind> toggledClientKind(std::optional<ClientKind> current, std::optional<ClientKind> chosen);
// The selected status identifiers (texts, in any case, with or without
// braces) that name a status of the given list, in their order.
QStringList statusSelectionOfKind(const QStringList &selected, const QList<TagItem> &statuses);

// The notification bell.
QString bellSymbol(int count);
// The badge: the count, capped at 99; empty when there is nothing.
QString bellBadgeText(int count);
// The tooltip names the full count.
QString bellTooltip(int count);

// The sessions of the session menu: every recent entry but the open one
// (all of them when none is known), in stored order.
QList<RecentEntry> otherRecentSessions(const QList<RecentEntry> &entries, const QString &currentSessionURLString);
// The name of a recent session: its stored name, else its file's name
// without extension, else "Session sans nom".
QString recentSessionName(const RecentEntry &entry);

} // namespace ChromeRules
