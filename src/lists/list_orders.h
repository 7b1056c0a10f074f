#pragma once

// Every order of the program's lists. Each is a stable sort of a copy with a
// strict "comes before" rule: elements with equal keys keep the order in which
// they arrive (the store's order). Texts compare with the French collation.
//
//   stableSort(list, [](const T &a, const T &b) { return a.date < b.date; });
//   sortByTitle(services, TextComparison::localized);

#include "components/french_collation.h"
#include "components/record_lookups.h"
#include "model/enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

struct AccountingPurchaseItem;
struct ClientItem;
struct CommercialDocumentItem;
struct CustomCalendarEvent;
struct DebitDayEntry;
struct ExternalTool;
struct ProjectEvent;
struct RecurringPurchase;
struct URSSAFDeclaration;

// Sorts in place; `before(a, b)` must be strict (false both ways for equal keys).
template<class T, class Before>
void stableSort(QList<T> &list, Before before)
{
    std::stable_sort(list.begin(), list.end(), before);
}

enum class TextComparison {
    localizedCaseInsensitive, // letter case ignored: "ACME" and "acme" are equal
    localized,                // letter case counts after letters and accents
};

inline Qt::CaseSensitivity caseSensitivity(TextComparison comparison)
{
    return comparison == TextComparison::localized ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// Stable ascending order of the elements by a text key, computed once per element.
template<class T, class KeyOf>
void sortByText(QList<T> &list, KeyOf keyOf, TextComparison comparison)
{
    if (list.size() < 2)
        return;
    const Qt::CaseSensitivity cs = caseSensitivity(comparison);
    std::vector<FrenchCollation::SortKey> keys;
    keys.reserve(size_t(list.size()));
    for (const T &element : list)
        keys.push_back(FrenchCollation::sortKey(keyOf(element), cs));
    std::vector<qsizetype> order(size_t(list.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    QList<T> sorted;
    sorted.reserve(list.size());
    for (qsizetype index : order)
        sorted.append(std::move(list[index]));
    list = std::move(sorted);
}

// Projects, services and stock items by `title`, ascending.
template<class T>
void sortByTitle(QList<T> &list, TextComparison comparison)
{
    sortByText(list, [](const T &record) { return record.title; }, comparison);
}

// The three stored orders of the projects, catalogue and stock lists. Any text
// other than the three raw values (the empty text included) is recentFirst.
StockSortOrder storedSortOrder(QStringView raw);

// Orders positions of a list in store order (indices into the store's list,
// ascending) by a stored order: recentFirst keeps them, oldestFirst reverses
// them, alphabetical sorts them by the title that `titleOf(position)` gives.
template<class TitleOf>
void applyStoredOrder(QList<qsizetype> &positions, StockSortOrder order, TitleOf titleOf)
{
    switch (order) {
    case StockSortOrder::recentFirst:
        return;
    case StockSortOrder::oldestFirst:
        std::reverse(positions.begin(), positions.end());
        return;
    case StockSortOrder::alphabetical:
        sortByText(positions, titleOf, TextComparison::localizedCaseInsensitive);
        return;
    }
}

// Clients by ClientItem::sortName, localized case-insensitive, ascending: the
// clients list, every client picker and the client filters.
void sortClientsByName(QList<ClientItem> &clients);

// By label (RecordLookups::documentLabel), case ignored: every quote before
// every invoice.
void sortDocumentsByLabel(QList<CommercialDocumentItem> &documents);

// By issue date: earliest first when ascending, else latest first.
bool compareDocumentsByIssueDate(const CommercialDocumentItem &a, const CommercialDocumentItem &b, bool ascending);

// Latest purchaseDate first.
void sortPurchasesNewestFirst(QList<AccountingPurchaseItem> &purchases);
// Greater year first, then greater period index.
void sortDeclarationsNewestFirst(QList<URSSAFDeclaration> &declarations);
// Soonest nextDueDate first.
void sortSubscriptionsByDueDate(QList<RecurringPurchase> &subscriptions);
// Latest createdAt first.
void sortExternalToolsNewestFirst(QList<ExternalTool> &tools);
// Latest appliedFrom first; the first element is the entry in force.
void sortDebitDaysNewestFirst(QList<DebitDayEntry> &entries);
// Earliest date first.
void sortProjectEventsByDate(QList<ProjectEvent> &events);

// Custom calendar events linked to a record, earliest first.
enum class CustomEventLink { project, client, document };
QList<CustomCalendarEvent> linkedCustomEvents(const QList<CustomCalendarEvent> &events, const QUuid &recordID,
                                              CustomEventLink link);

// Stable order by a date that each element gives: the calendar entries and
// their groups (ascending), the receipts-book entries (descending).
template<class T, class DateOf>
void sortByDate(QList<T> &list, DateOf dateOf, Qt::SortOrder direction)
{
    stableSort(list, [&](const T &a, const T &b) {
        return direction == Qt::AscendingOrder ? dateOf(a) < dateOf(b) : dateOf(b) < dateOf(a);
    });
}

// Notification centre: higher severity first; within one severity, dated items
// by date (earliest first), then the undated ones.
bool compareNotificationItems(NotificationSeverity severityA, const std::optional<QDateTime> &dateA,
                              NotificationSeverity severityB, const std::optional<QDateTime> &dateB);

// Calendar filters: by the position of each key in `order`
// (RecordLookups::compareByFilterOrder); keys missing from it come last. An
// empty order keeps the order.
template<class T, class KeyOf>
void sortByFilterOrder(QList<T> &list, KeyOf keyOf, const QStringList &order)
{
    if (order.isEmpty())
        return;
    stableSort(list,
               [&](const T &a, const T &b) { return RecordLookups::compareByFilterOrder(keyOf(a), keyOf(b), order); });
}

// The years menus: each year once, newest first. The months menus: each month
// once, ascending.
QList<int> distinctDescending(QList<int> values);
QList<int> distinctAscending(QList<int> values);

// Plain text order: Unicode code points of the canonically composed texts
// (capital Z before small a, accented letters after the alphabet).
int comparePlainText(QStringView a, QStringView b);
void sortStringsAscending(QStringList &texts);
