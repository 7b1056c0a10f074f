#pragma once

// What the dashboard page lays out, without QML: the module grid (which cards,
// in which columns, how high), the counts of each module card, the five lists
// of coming and recent calendar entries, and the value axis of the revenue
// chart. Every value is worked out afresh from the store's lists when the page
// is drawn; nothing here is stored.

#include "calendar/calendar_entries.h"
#include "model/preferences_records.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ListData;

namespace DashboardPage {

// Module grid ---------------------------------------------------------------------------------

// The module entries that have a grid card, in the grid's fixed order
// (projects, clients, documents, stock, accounting), whatever the menu's order.
QList<SidebarMenuItemConfig> gridItems(const QList<SidebarMenuItemConfig> &moduleItems);
// The grid's columns: at most three, filled in order with chunks of
// ceil(n / min(n, 3)) items.
QList<QList<SidebarMenuItemConfig>> gridColumns(const QList<SidebarMenuItemConfig> &items);

struct PendingDecisions
{
    int projects = 0;  // activities awaiting a deposit decision
    int documents = 0; // invoices awaiting one
};
// The minimum height of a module's card; 0 for a key without a card.
double cardHeight(const QString &key, const PendingDecisions &pending);
// Whether a module's card body scrolls (the finance card).
bool cardScrolls(const QString &key);
// The tallest column (card heights plus 18 between cards), 400 without columns.
double modulesHeight(const QList<QList<SidebarMenuItemConfig>> &columns, const PendingDecisions &pending);

// Counts of the module cards --------------------------------------------------------------------

struct ProjectCounts
{
    int inProgress = 0;
    int upcoming = 0;
    int finished = 0;
    bool operator==(const ProjectCounts &) const = default;
};
ProjectCounts projectCounts(const ListData &lists);

struct DocumentCounts
{
    int quotes = 0;
    int invoices = 0;
    int paidInvoices = 0;
    int drafts = 0;
    bool operator==(const DocumentCounts &) const = default;
};
DocumentCounts documentCounts(const ListData &lists);

struct ClientCounts
{
    int total = 0;
    int privateClients = 0;
    int professionals = 0;
    bool operator==(const ClientCounts &) const = default;
};
ClientCounts clientCounts(const ListData &lists);

struct StockCounts
{
    int inStock = 0;
    int lowStock = 0;
    int outOfStock = 0;
    bool operator==(const StockCounts &) const = default;
};
StockCounts stockCounts(const ListData &lists);

// "1 activité annulée", "3 factures annulées".
QString pendingDecisionLine(int count, const QString &noun);

// Coming and recent entries ---------------------------------------------------------------------

// The five sections of the upcoming-events row, in display order.
enum class EventSection { overdue, thisWeek, thisMonth, upcomingProjects, recentReceipts };
inline constexpr int eventSectionCount = 5;

struct EventSectionInfo
{
    QString title;
    QString symbol;
    QString tint; // a system colour name
    QString emptyText;
};
const EventSectionInfo &eventSectionInfo(EventSection section);

// The entries of each section, in the order of the entries given; an entry
// may stand in several. Bounds are calendar days after `now` in the clock's
// time zone (7, 30 and 14 days ahead, 3 days back).
struct EventLists
{
    QList<CalendarEventItem> sections[eventSectionCount];
    const QList<CalendarEventItem> &operator[](EventSection section) const { return sections[int(section)]; }
};
EventLists eventLists(const QList<CalendarEventItem> &entries, const QList<int> &positions, const QDateTime &now,
                      const CalendarClock &clock);
// The same sections as positions in `entries`: nothing is copied, a session
// may put tens of thousands of payments in this month's.
struct EventPositions
{
    QList<int> sections[eventSectionCount];
};
EventPositions eventPositions(const QList<CalendarEventItem> &entries, const QList<int> &positions,
                              const QDateTime &now, const CalendarClock &clock);

// A card shows three entries at most.
inline constexpr int shownEntriesPerCard = 3;
// "+ 2 de plus — voir tout", empty when every entry shows.
QString moreEntriesText(int count);

// Finance card -------------------------------------------------------------------------------------

// The height of a comparison bar's fill in a bar `offered` high: 12 for an
// amount of 0 or less, else the amount's share of the scale, at least 18.
inline constexpr double profitabilityBarHeight = 130;
double profitabilityFillHeight(double amount, double scale, double offered = profitabilityBarHeight);

// Revenue chart ----------------------------------------------------------------------------------

// The value axis: from 0 to `top` by `step`; the marks are 0, step, … top.
struct ValueAxis
{
    double top = 1;
    double step = 1;
    QList<double> marks() const;
};
// Round steps (1, 2, 2.5 or 5 times a power of ten) giving at most five
// intervals above the largest total; 0 to 1 for a largest total of 0 or less.
ValueAxis valueAxis(double largest);

} // namespace DashboardPage
