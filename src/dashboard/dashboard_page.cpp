/*
 * Works out what the dashboard page shows from lists handed in: cards and their columns, counts,
 * sections of calendar entries, bar heights and the chart's axis. The functions keep no state
 * apart from two constant tables, so they can be called in any order. The grid is a chain:
 * gridItems picks and orders the cards, gridColumns cuts them into columns, and modulesHeight adds
 * up cardHeight over those columns. For the calendar, eventPositions does the sorting and
 * eventLists copies the entries it found.
 */
#include "dashboard/dashboard_page.h"

#include "lists/list_data.h"
#include "lists/list_search.h"
#include "model/text_equality.h"
#include "navigation/sidebar_menu.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace DashboardPage {

namespace {

const QStringList &gridOrder()
{
    static const QStringList order{MenuKeys::projects, MenuKeys::clients, MenuKeys::documents, MenuKeys::stock,
                                   MenuKeys::accounting};
    return order;
}

// The comparison is exact on what statusReading returns, so the name passed must already be
// written in that form, as the lower-case literals below are.
bool isNamed(const TagItem &status, QStringView name)
{
    return statusReading(status.name) == name;
}

} // namespace

QList<SidebarMenuItemConfig> gridItems(const QList<SidebarMenuItemConfig> &moduleItems)
{
    QList<SidebarMenuItemConfig> items;
    for (const QString &key : gridOrder()) {
        // The first entry with the key wins, and a key absent from the menu is skipped, so the
        // grid closes up instead of leaving a hole.
        const auto found = std::find_if(moduleItems.cbegin(), moduleItems.cend(),
                                        [&key](const SidebarMenuItemConfig &item) { return item.defaultKey == key; });
        if (found != moduleItems.cend())
            items.append(*found);
    }
    return items;
}

QList<QList<SidebarMenuItemConfig>> gridColumns(const QList<SidebarMenuItemConfig> &items)
{
    QList<QList<SidebarMenuItemConfig>> columns;
    const qsizetype n = items.size();
    if (n == 0)
        return columns;
    // Integer division rounded up. With 5 cards it is (5 + 3 - 1) / 3 = 2, giving columns of 2, 2
    // and 1; with 4 cards it is also 2, giving just two columns. The return above keeps n = 0 from
    // dividing by zero.
    const qsizetype perColumn = (n + std::min<qsizetype>(n, 3) - 1) / std::min<qsizetype>(n, 3);
    for (qsizetype start = 0; start < n; start += perColumn)
        columns.append(items.mid(start, perColumn));
    return columns;
}

double cardHeight(const QString &key, const PendingDecisions &pending)
{
    if (key == MenuKeys::projects)
        return pending.projects > 0 ? 320 : 270;
    if (key == MenuKeys::documents)
        return pending.documents > 0 ? 440 : 400;
    if (key == MenuKeys::clients || key == MenuKeys::stock)
        return 270;
    // The services card has a height although gridOrder does not name it: it is laid out apart
    // from the grid.
    if (key == MenuKeys::services)
        return 220;
    if (key == MenuKeys::accounting)
        return 490;
    return 0;
}

bool cardScrolls(const QString &key)
{
    return key == MenuKeys::accounting;
}

// With the five grid cards and nothing pending, the columns are 270 + 270 + 18 = 558, 400 + 270 +
// 18 = 688 and 490, so the result is 688. A pending invoice raises the documents card to 440 and
// the result to 728.
double modulesHeight(const QList<QList<SidebarMenuItemConfig>> &columns, const PendingDecisions &pending)
{
    if (columns.isEmpty())
        return 400;
    double tallest = 0;
    for (const QList<SidebarMenuItemConfig> &column : columns) {
        double height = 18.0 * double(std::max<qsizetype>(column.size() - 1, 0));
        for (const SidebarMenuItemConfig &item : column)
            height += cardHeight(item.defaultKey, pending);
        tallest = std::max(tallest, height);
    }
    return tallest;
}

// A project with another status is left out of the three counts, so their sum can be below the
// number of projects.
ProjectCounts projectCounts(const ListData &lists)
{
    ProjectCounts counts;
    for (const ProjectItem &project : lists.projects) {
        if (textsEqual(project.status, u"En cours"))
            ++counts.inProgress;
        else if (textsEqual(project.status, u"À venir"))
            ++counts.upcoming;
        else if (textsEqual(project.status, u"Terminé"))
            ++counts.finished;
    }
    return counts;
}

DocumentCounts documentCounts(const ListData &lists)
{
    // Statuses are referred to by id, so the ids bearing each name are gathered first; several
    // statuses may read the same and all of them count.
    QSet<QUuid> paid;
    QSet<QUuid> drafts;
    for (const TagItem &status : lists.invoiceStatuses) {
        if (isNamed(status, u"payé"))
            paid.insert(status.id);
    }
    // A draft may be a quote or an invoice, so both status lists are searched, whereas the paid
    // ids come from the invoice statuses alone.
    for (const QList<TagItem> *statuses : {&lists.quoteStatuses, &lists.invoiceStatuses}) {
        for (const TagItem &status : *statuses) {
            if (isNamed(status, u"brouillon"))
                drafts.insert(status.id);
        }
    }
    DocumentCounts counts;
    for (const CommercialDocumentItem &document : lists.documents) {
        const bool invoice = document.kind == CommercialDocumentKind::invoice;
        ++(invoice ? counts.invoices : counts.quotes);
        // A document without a status still counts as a quote or an invoice, but neither as paid
        // nor as a draft.
        if (!document.statusID)
            continue;
        if (invoice && paid.contains(*document.statusID))
            ++counts.paidInvoices;
        if (drafts.contains(*document.statusID))
            ++counts.drafts;
    }
    return counts;
}

ClientCounts clientCounts(const ListData &lists)
{
    ClientCounts counts;
    for (const ClientItem &client : lists.clients) {
        ++counts.total;
        // Any kind other than professionnel counts as private, so the two counts always add up to
        // the total.
        ++(client.kind == ClientKind::professionnel ? counts.professionals : counts.privateClients);
    }
    return counts;
}

StockCounts stockCounts(const ListData &lists)
{
    const qint64 low = lists.stockSettings.lowStockThreshold;
    const qint64 out = lists.stockSettings.outOfStockThreshold;
    StockCounts counts;
    for (const StockItem &item : lists.stockItems) {
        // An unset quantity counts as 0. The out-of-stock threshold is tested first and both
        // bounds are inclusive: with thresholds 0 and 5, a quantity of 0 is out of stock, 5 is low
        // and 6 is in stock.
        const qint64 quantity = item.quantity.value_or(0);
        if (quantity <= out)
            ++counts.outOfStock;
        else if (quantity <= low)
            ++counts.lowStock;
        else
            ++counts.inStock;
    }
    return counts;
}

// The noun and the adjective agree together, and 0 stays singular as French wants: "0 facture
// annulée". The adjective is feminine, so the noun must be too.
QString pendingDecisionLine(int count, const QString &noun)
{
    const QString plural = count >= 2 ? QStringLiteral("s") : QString();
    return QString::number(count) + QLatin1Char(' ') + noun + plural + QStringLiteral(" annulée") + plural;
}

const EventSectionInfo &eventSectionInfo(EventSection section)
{
    // Indexed by the enum's value, so the rows must keep the order of EventSection.
    static const EventSectionInfo infos[eventSectionCount] = {
        {QStringLiteral("En retard"), QStringLiteral("exclamationmark.circle.fill"), QStringLiteral("red"),
         QStringLiteral("Aucun impayé")},
        {QStringLiteral("Cette semaine"), QStringLiteral("calendar.badge.exclamationmark"), QStringLiteral("orange"),
         QStringLiteral("Rien cette semaine")},
        {QStringLiteral("Ce mois"), QStringLiteral("arrow.clockwise.circle.fill"), QStringLiteral("purple"),
         QStringLiteral("Rien ce mois")},
        {QStringLiteral("Événements proches"), QStringLiteral("calendar"), QStringLiteral("green"),
         QStringLiteral("Aucun événement")},
        {QStringLiteral("Reçu récemment"), QStringLiteral("banknote.fill"), QStringLiteral("teal"),
         QStringLiteral("Aucun encaissement récent")},
    };
    return infos[int(section)];
}

EventPositions eventPositions(const QList<CalendarEventItem> &entries, const QList<int> &positions,
                              const QDateTime &now, const CalendarClock &clock)
{
    using C = CalendarEventCategory;
    const qint64 at = now.toMSecsSinceEpoch();
    // When the moved date is invalid the bound falls back to now, which shrinks that window to the
    // present instant.
    const auto bound = [&](qint64 days) {
        const QDateTime moved = clock.addDays(now, days);
        return moved.isValid() ? moved.toMSecsSinceEpoch() : at;
    };
    const qint64 week = bound(7);
    const qint64 month = bound(30);
    const qint64 fortnight = bound(14);
    const qint64 threeDaysAgo = bound(-3);

    EventPositions lists;
    for (const int position : positions) {
        if (position < 0 || position >= entries.size())
            continue;
        const CalendarEventItem &entry = entries.at(position);
        const qint64 d = entry.msecs();
        const C c = entry.category();
        // The tests are independent, not a chain. A project start five days ahead lands in both
        // thisWeek and upcomingProjects, while a URSSAF entry ten days ahead lands in thisMonth
        // alone.
        if (d < at && (c == C::invoiceDue || c == C::quoteExpiry || c == C::urssaf))
            lists.sections[int(EventSection::overdue)].append(position);
        if (at <= d && d <= week && c != C::encaissement)
            lists.sections[int(EventSection::thisWeek)].append(position);
        // The lower bound is strict because an entry exactly at the week's end already belongs to
        // thisWeek.
        if (week < d && d <= month && (c == C::recurringPayment || c == C::urssaf))
            lists.sections[int(EventSection::thisMonth)].append(position);
        if (at <= d && d <= fortnight && (c == C::projectStart || c == C::projectEvent || c == C::projectEnd))
            lists.sections[int(EventSection::upcomingProjects)].append(position);
        if (threeDaysAgo <= d && d <= at && c == C::encaissement)
            lists.sections[int(EventSection::recentReceipts)].append(position);
    }
    return lists;
}

EventLists eventLists(const QList<CalendarEventItem> &entries, const QList<int> &positions, const QDateTime &now,
                      const CalendarClock &clock)
{
    const EventPositions found = eventPositions(entries, positions, now, clock);
    EventLists lists;
    for (int i = 0; i < eventSectionCount; ++i) {
        lists.sections[i].reserve(found.sections[i].size());
        for (const int position : found.sections[i])
            lists.sections[i].append(entries.at(position));
    }
    return lists;
}

QString moreEntriesText(int count)
{
    if (count <= shownEntriesPerCard)
        return {};
    return QStringLiteral("+ %1 de plus — voir tout").arg(count - shownEntriesPerCard);
}

double profitabilityFillHeight(double amount, double scale, double offered)
{
    // Written as a negated test so that NaN also gets the minimum height.
    if (!(amount > 0))
        return 12;
    const double ratio = scale > 0 ? amount / scale : 0;
    // With a scale of 1000 and 130 offered, an amount of 1000 fills 130, and one of 100 would fill
    // 13 but is raised to 18.
    return std::max(18.0, offered * ratio);
}

QList<double> ValueAxis::marks() const
{
    QList<double> marks;
    if (step <= 0)
        return {0};
    // Rounding absorbs the error of the division, which could otherwise lose the top mark. Each
    // mark is then a multiple of the step, so errors do not add up.
    const int count = int(std::lround(top / step));
    for (int i = 0; i <= count; ++i)
        marks.append(step * i);
    return marks;
}

ValueAxis valueAxis(double largest)
{
    if (!(largest > 0) || !std::isfinite(largest))
        return {1, 0.25};
    // For 1200, rough is 240 and power 100; the factors 1 and 2 fall short and 2.5 fits, so the
    // step is 250 and the top 1250, five intervals.
    const double rough = largest / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power * 10;
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    }
    // The small subtraction keeps an exact multiple from gaining an empty interval when the
    // division lands a hair above a whole number.
    return {std::ceil(largest / step - 1e-9) * step, step};
}

} // namespace DashboardPage
