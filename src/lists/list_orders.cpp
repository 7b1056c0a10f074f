/*
 * Gives the record lists their fixed orders, mostly by handing a key and a direction to the
 * templates sortByText, sortByDate and stableSort. The sorts of records work in place and leave
 * ties as they arrived, so the incoming order is part of the result. The two compare functions for
 * documents and notifications sort nothing themselves: they are strict rules for a caller's sort.
 */
#include "lists/list_orders.h"

#include "model/calendar_records.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "model/tag_client_records.h"
#include "model/urssaf_records.h"


// The match is exact, so a raw value in another letter case also falls back to recentFirst.
StockSortOrder storedSortOrder(QStringView raw)
{
    for (StockSortOrder order : allCases<StockSortOrder>()) {
        if (raw == rawValue(order))
            return order;
    }
    return StockSortOrder::recentFirst;
}

void sortClientsByName(QList<ClientItem> &clients)
{
    sortByText(clients, [](const ClientItem &client) { return client.sortName(); },
               TextComparison::localizedCaseInsensitive);
}

void sortDocumentsByLabel(QList<CommercialDocumentItem> &documents)
{
    sortByText(documents, RecordLookups::documentLabel, TextComparison::localizedCaseInsensitive);
}

// Descending swaps the operands instead of negating the ascending result: for equal dates a
// negation would answer true both ways, which a sort does not allow.
bool compareDocumentsByIssueDate(const CommercialDocumentItem &a, const CommercialDocumentItem &b, bool ascending)
{
    return ascending ? a.issueDate < b.issueDate : b.issueDate < a.issueDate;
}

void sortPurchasesNewestFirst(QList<AccountingPurchaseItem> &purchases)
{
    sortByDate(purchases, [](const AccountingPurchaseItem &p) { return p.purchaseDate; }, Qt::DescendingOrder);
}

void sortDeclarationsNewestFirst(QList<URSSAFDeclaration> &declarations)
{
    stableSort(declarations, [](const URSSAFDeclaration &a, const URSSAFDeclaration &b) {
        // The period counts only within one year: period 1 of 2025 comes before period 4 of 2024.
        return a.year != b.year ? a.year > b.year : a.periodIndex > b.periodIndex;
    });
}

void sortSubscriptionsByDueDate(QList<RecurringPurchase> &subscriptions)
{
    sortByDate(subscriptions, [](const RecurringPurchase &s) { return s.nextDueDate; }, Qt::AscendingOrder);
}

void sortExternalToolsNewestFirst(QList<ExternalTool> &tools)
{
    sortByDate(tools, [](const ExternalTool &t) { return t.createdAt; }, Qt::DescendingOrder);
}

// Of two entries with the same appliedFrom, the one that arrived first stays in front.
void sortDebitDaysNewestFirst(QList<DebitDayEntry> &entries)
{
    sortByDate(entries, [](const DebitDayEntry &e) { return e.appliedFrom; }, Qt::DescendingOrder);
}

void sortProjectEventsByDate(QList<ProjectEvent> &events)
{
    sortByDate(events, [](const ProjectEvent &e) { return e.date; }, Qt::AscendingOrder);
}

QList<CustomCalendarEvent> linkedCustomEvents(const QList<CustomCalendarEvent> &events, const QUuid &recordID,
                                              CustomEventLink link)
{
    QList<CustomCalendarEvent> linked;
    for (const CustomCalendarEvent &event : events) {
        const QList<QUuid> &ids = link == CustomEventLink::project  ? event.linkedProjectIDs
                                  : link == CustomEventLink::client ? event.linkedClientIDs
                                                                    : event.linkedDocumentIDs;
        if (ids.contains(recordID))
            linked.append(event);
    }
    sortByDate(linked, [](const CustomCalendarEvent &e) { return e.date; }, Qt::AscendingOrder);
    return linked;
}

bool compareNotificationItems(NotificationSeverity severityA, const std::optional<QDateTime> &dateA,
                              NotificationSeverity severityB, const std::optional<QDateTime> &dateB)
{
    // The enumerators' numeric values decide here, so reordering NotificationSeverity changes this
    // order.
    if (severityA != severityB)
        return int(severityA) > int(severityB);
    // Tested before dateB so that two undated items give false both ways and count as equal.
    if (!dateA)
        return false;
    if (!dateB)
        return true;
    return *dateA < *dateB;
}

QList<int> distinctDescending(QList<int> values)
{
    std::sort(values.begin(), values.end(), std::greater<>());
    // std::unique drops only adjacent repeats, hence the sort first: 2023, 2025, 2023 becomes
    // 2025, 2023, 2023, then 2025, 2023.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

QList<int> distinctAscending(QList<int> values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

int comparePlainText(QStringView a, QStringView b)
{
    // Composing first makes "e" plus a combining acute equal to "é". Code points are compared
    // because UTF-16 surrogates (from 0xD800) would put U+1F600 before U+FF21.
    const QList<uint> ca = a.toString().normalized(QString::NormalizationForm_C).toUcs4();
    const QList<uint> cb = b.toString().normalized(QString::NormalizationForm_C).toUcs4();
    const auto order = std::lexicographical_compare_three_way(ca.begin(), ca.end(), cb.begin(), cb.end());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void sortStringsAscending(QStringList &texts)
{
    stableSort(texts, [](const QString &a, const QString &b) { return comparePlainText(a, b) < 0; });
}
