/*
 * Merges expenses and the payments that subscriptions generate into one history, with its totals,
 * cards and filter choices. GeneratedPayments keeps payments as parallel lists indexed by
 * position, grouped by subscription, with a further list that gives the newest-first order.
 * GeneratedPaymentsCache reuses them between calls: it keeps them, patches the changed
 * subscriptions, cuts a year out of a larger set, or makes them again. PurchaseHistory takes data,
 * filters, time and payments at construction and works out its lists on first use, so those lists
 * hold for that one combination only.
 */
#include "accounting/purchase_history.h"

#include "components/french_format.h"
#include "documents/document_lines.h"
#include "lists/list_orders.h"
#include "lists/list_search.h"
#include "subscriptions/subscription_dates.h"

#include <algorithm>
#include <numeric>
#include <limits>

namespace {

// The prices of the items at those positions, added in that order.
double sumOfPrices(const QList<AccountingPurchaseItem> &items, const QList<qsizetype> &positions)
{
    double total = 0;
    for (const qsizetype i : positions)
        total += DocumentLines::boundedAmount(items.at(i).priceTTC);
    return total;
}

// Classification set test: an empty selection keeps everything; the none
// identifier alone keeps records without identifiers; otherwise a record
// passes with any selected identifier, or with none when the none identifier
// is selected too.
bool passesClassification(const QSet<QUuid> &selection, const QUuid &noneID, const QList<QUuid> &ids)
{
    return passesSelection(selection, noneID, ids);
}

// Identifiers met, for the few tags and categories that thousands of records
// name again and again: a short list read in turn, a set beyond it.
class MetIds
{
public:
    void insert(const QUuid &id)
    {
        // The test covers both containers, so an identifier sits in exactly one of them.
        if (contains(id))
            return;
        // The first 32 distinct identifiers go to the list, the 33rd and later ones to the set.
        if (m_few.size() < 32)
            m_few.append(id);
        else
            m_many.insert(id);
    }
    bool contains(const QUuid &id) const { return m_few.contains(id) || (!m_many.isEmpty() && m_many.contains(id)); }

private:
    QList<QUuid> m_few;
    QSet<QUuid> m_many;
};

// Walks the records rather than the identifiers: the result follows the store's order, and an
// identifier without a record drops out. `Ids` needs only contains(), which lets both MetIds and
// QSet serve.
template<class T, class Ids>
QList<T> usedInStoreOrder(const QList<T> &records, const Ids &used)
{
    QList<T> offered;
    for (const T &record : records) {
        if (used.contains(record.id))
            offered.append(record);
    }
    return offered;
}

} // namespace

// A choice leaves at most one type: with {monthly} held, choosing yearly gives {yearly}, and
// choosing the option already selected empties the filter, which means no type restriction.
void selectAccountingTypeOption(PurchaseFilters &filters, bool available, bool selected, const QString &key)
{
    if (!available)
        return;
    if (selected)
        filters.selectedAccountingTypeFilter.clear();
    else
        filters.selectedAccountingTypeFilter = QSet<QString>{key};
}

void clearAccountingTypeFilter(PurchaseFilters &filters)
{
    filters.selectedAccountingTypeFilter.clear();
}

void toggleAccountingNoCategoryFilter(PurchaseFilters &filters)
{
    toggleAccountingCategoryFilter(filters, ListIds::noStockCategory);
}

void toggleAccountingCategoryFilter(PurchaseFilters &filters, const QUuid &categoryID)
{
    QSet<QUuid> &selection = filters.selectedAccountingCategoryFilter;
    if (!selection.remove(categoryID))
        selection.insert(categoryID);
}

// Falls back to the first year of the list, the newest when the list comes from purchaseYears():
// [2023, 2021] with 2025 as the current year gives 2023. An empty list gives no year.
std::optional<int> initialAccountingYear(const QList<int> &purchaseYears, int currentYear)
{
    if (purchaseYears.contains(currentYear))
        return currentYear;
    if (!purchaseYears.isEmpty())
        return purchaseYears.first();
    return std::nullopt;
}

namespace {

// Packs year and month in one number: March 2024 is 202403, and dividing by 100 gives 2024 back.
// An invalid day gives 0, which no real month equals.
int yearMonthOfDay(const QDate &day)
{
    return day.isValid() ? day.year() * 100 + day.month() : 0;
}

// An invalid date gets the lowest value there is, so it comes last when sorted newest first.
qint64 timeOf(const QDateTime &date)
{
    return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

} // namespace

// An identifier is derived from the subscription and the time; otherIds holds only those for which
// that would give something else, or whose date is not UTC. A stored one must therefore win over
// the derived one.
QUuid GeneratedPayments::id(qsizetype i) const
{
    if (!otherIds.isEmpty()) {
        if (const auto found = otherIds.constFind(qint32(i)); found != otherIds.constEnd())
            return *found;
    }
    return SubscriptionDates::generatedEntryID(source(i).id, times.at(i));
}

QDateTime GeneratedPayments::date(qsizetype i) const
{
    if (!otherDates.isEmpty()) {
        if (const auto found = otherDates.constFind(qint32(i)); found != otherDates.constEnd())
            return *found;
    }
    // append() keeps a date that is not UTC in otherDates, so rebuilding from milliseconds as UTC
    // is exact for the rest.
    return QDateTime::fromMSecsSinceEpoch(times.at(i), Qt::UTC);
}

double GeneratedPayments::price(qsizetype i) const
{
    return DocumentLines::boundedAmount(source(i).amount);
}

// Adds one payment to the parallel lists, which must grow together. `subscriptions` has to be
// filled beforehand, since the derived identifier is read from it.
void GeneratedPayments::append(qint32 source, const QUuid &id, const QDateTime &date)
{
    const qint32 at = qint32(size());
    const qint64 time = timeOf(date);
    sourceOf.append(source);
    times.append(time);
    // The month is that of the local day: a payment on 31 December at 23:30 UTC counts in January
    // where local time is an hour ahead.
    yearMonths.append(yearMonthOfDay(accountingLocalDay(date)));
    const bool utc = date.isValid() && date.timeSpec() == Qt::UTC;
    // Milliseconds alone would lose the time zone of a local date and could not bring back an
    // invalid one.
    if (!utc)
        otherDates.insert(at, date);
    if (!utc || SubscriptionDates::generatedEntryID(subscriptions.at(source).id, time) != id)
        otherIds.insert(at, id);
}

// Copies the stored values instead of working them out again. `source` is the subscription's
// position in this object and may differ from that in `other`, but both must have the same
// identifier: derived identifiers are not copied, so they are built from the subscription found
// here.
void GeneratedPayments::appendFrom(const GeneratedPayments &other, qsizetype i, qint32 source)
{
    const qint32 at = qint32(size());
    sourceOf.append(source);
    times.append(other.times.at(i));
    yearMonths.append(other.yearMonths.at(i));
    // The exceptions are keyed by position, so they are entered again under the new one.
    if (!other.otherDates.isEmpty()) {
        if (const auto found = other.otherDates.constFind(qint32(i)); found != other.otherDates.constEnd())
            otherDates.insert(at, *found);
    }
    if (!other.otherIds.isEmpty()) {
        if (const auto found = other.otherIds.constFind(qint32(i)); found != other.otherIds.constEnd())
            otherIds.insert(at, *found);
    }
}

void GeneratedPayments::reserve(qsizetype count)
{
    sourceOf.reserve(count);
    times.reserve(count);
    yearMonths.reserve(count);
}

AccountingPurchaseItem GeneratedPayments::entry(qsizetype i) const
{
    const RecurringPurchase &subscription = source(i);
    AccountingPurchaseItem made;
    made.id = id(i);
    made.customProductName = subscription.name;
    made.priceTTC = subscription.amount;
    made.purchaseDate = date(i);
    made.isRecurringEntry = true;
    made.recurringPurchaseID = subscription.id;
    return made;
}

QList<AccountingPurchaseItem> GeneratedPayments::entries() const
{
    QList<AccountingPurchaseItem> made;
    made.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        made.append(entry(i));
    return made;
}

// `dates` runs parallel to `subscriptions`, and the shorter of the two ends the walk. The payments
// come out grouped by subscription in rising position; findStarts() and updated() rely on that
// grouping.
std::shared_ptr<GeneratedPayments> GeneratedPayments::ofDates(const QList<RecurringPurchase> &subscriptions,
                                                              const QList<QList<QDateTime>> &dates)
{
    const LocalDayEvaluation evaluation;
    auto payments = std::make_shared<GeneratedPayments>();
    payments->subscriptions = subscriptions;
    qsizetype total = 0;
    for (const QList<QDateTime> &list : dates)
        total += list.size();
    payments->reserve(total);
    for (qsizetype s = 0; s < subscriptions.size() && s < dates.size(); ++s) {
        const QList<QDateTime> &list = dates.at(s);
        if (list.isEmpty())
            continue;
        const QList<QUuid> ids = SubscriptionDates::generatedEntryIDs(subscriptions.at(s).id, list);
        for (qsizetype i = 0; i < list.size(); ++i)
            payments->append(qint32(s), ids.at(i), list.at(i));
    }
    return completed(std::move(payments));
}

// Works out what depends on the full set of payments: shared identifiers, the newest-first order
// and the years. It has to run after the last append, because appending does not update any of
// them.
std::shared_ptr<GeneratedPayments> GeneratedPayments::completed(std::shared_ptr<GeneratedPayments> payments)
{
    const QList<RecurringPurchase> &subscriptions = payments->subscriptions;
    QHash<QUuid, qint32> positions;
    positions.reserve(subscriptions.size());
    bool shared = false;
    // Walking backwards lets an earlier subscription overwrite a later one: identifiers A, B, A
    // end with A at 0 and B at 1, and firstOfID becomes [0, 1, 0].
    for (qsizetype i = subscriptions.size() - 1; i >= 0; --i) {
        // The first of an identifier wins.
        const auto found = positions.find(subscriptions.at(i).id);
        if (found == positions.end()) {
            positions.insert(subscriptions.at(i).id, qint32(i));
        } else {
            *found = qint32(i);
            shared = true;
        }
    }
    // Left empty when no identifier is repeated, since each subscription is then the first of its
    // own.
    payments->firstOfID.clear();
    if (shared) {
        payments->firstOfID.reserve(subscriptions.size());
        for (const RecurringPurchase &subscription : subscriptions)
            payments->firstOfID.append(positions.value(subscription.id));
    }
    const qsizetype count = payments->size();
    payments->newestFirst.resize(count);
    std::iota(payments->newestFirst.begin(), payments->newestFirst.end(), qint32(0));
    const QList<qint64> &times = payments->times;
    std::stable_sort(payments->newestFirst.begin(), payments->newestFirst.end(),
                     [&times](qint32 a, qint32 b) { return times.at(a) > times.at(b); });
    QList<int> years;
    for (const qint32 yearMonth : std::as_const(payments->yearMonths)) {
        const int year = yearOf(yearMonth);
        // Skips only a year equal to the one just added; distinctDescending() takes out the
        // remaining repeats. A payment without a valid date has 0 here and offers no year.
        if (yearMonth != 0 && (years.isEmpty() || years.last() != year))
            years.append(year);
    }
    payments->years = distinctDescending(years);
    return payments;
}

// Without a valid `from` the whole past is asked for and `to` is not read. With one, only the
// range is made, but `years` still spans the payments up to `now`.
std::shared_ptr<const GeneratedPayments> GeneratedPayments::generate(const QList<RecurringPurchase> &subscriptions,
                                                                     const QDateTime &now, const QDateTime &from,
                                                                     const QDateTime &to)
{
    if (!from.isValid()) {
        // Every year: counted first, made for the newest years that hold the cap.
        const QMap<int, qsizetype> counts = SubscriptionDates::paymentCountsByYear(subscriptions, now);
        qsizetype total = 0;
        for (const qsizetype count : counts)
            total += count;
        if (total <= everyYearCap)
            return ofDates(subscriptions, SubscriptionDates::generatedPaymentDates(subscriptions, now));
        int firstYear = counts.lastKey();
        qsizetype kept = 0;
        // From the newest year back, whole years are added while they fit. With a cap of 10 and
        // counts of 4 for 2022, 5 for 2023 and 6 for 2024, only 2024 is kept, as 6 + 5 goes over.
        // The test on `kept` lets the newest year in even when it exceeds the cap alone.
        for (auto year = counts.constEnd(); year != counts.constBegin();) {
            --year;
            if (kept > 0 && kept + year.value() > everyYearCap)
                break;
            kept += year.value();
            firstYear = year.key();
        }
        const QDateTime start(QDate(firstYear, 1, 1), QTime(0, 0), Qt::LocalTime);
        auto payments = ofDates(subscriptions, SubscriptionDates::generatedPaymentDates(subscriptions, now, start));
        // ofDates() saw only the kept years, so the list is replaced by the counted ones: the
        // years left out can still be chosen. Map keys rise, hence the reversal.
        payments->years = QList<int>(counts.keyBegin(), counts.keyEnd());
        std::reverse(payments->years.begin(), payments->years.end());
        payments->leftOutBefore = firstYear;
        return payments;
    }
    // Payments after `to` are not shown: the walk stops there.
    const QDateTime until = to.isValid() && to < now ? to : now;
    auto payments = ofDates(subscriptions, SubscriptionDates::generatedPaymentDates(subscriptions, until, from));
    // The years offered come from every payment; only the range's are made.
    payments->years = SubscriptionDates::paymentYears(subscriptions, now);
    return payments;
}

// One range's payments and what they were made from.
struct GeneratedPaymentsCache::Range
{
    QDateTime from;
    QDateTime to;
    QList<RecurringPurchase> subscriptions;
    QDateTime now;
    // The outer optional is empty until worked out; the inner one is empty when no further payment
    // will come.
    std::optional<std::optional<QDateTime>> changeAt; // worked out when first needed
    std::shared_ptr<const GeneratedPayments> payments;
    QList<qsizetype> starts; // where each subscription's entries begin, then their end; empty: unknown
    // A year taken out of every year's payments: those payments.
    std::shared_ptr<const GeneratedPayments> slicedFrom;

    // Whether the payments made at `now` still hold at `later`.
    bool holdsAt(const QDateTime &later)
    {
        if (later == now)
            return true;
        if (later < now)
            return false;
        // Worked out once per `now`; refresh() resets it when it moves `now` on. With payments
        // made on 1 March and the next change on 15 March, they hold until just before that change
        // and no longer at the instant itself.
        if (!changeAt)
            changeAt = SubscriptionDates::nextGeneratedChange(subscriptions, now);
        // No subscription will pay again, or none before `later`.
        return !*changeAt || later < **changeAt;
    }

    // Records where each subscription's group begins, plus a final end. Three subscriptions with
    // sourceOf [0, 0, 2] give [0, 2, 2, 3]: the second has an empty group. With a repeated
    // identifier the list stays empty, which makes updated() refuse.
    void findStarts()
    {
        starts.clear();
        QSet<QUuid> ids;
        for (const RecurringPurchase &subscription : std::as_const(subscriptions))
            ids.insert(subscription.id);
        // Entries are told apart by their subscription's identifier only.
        if (ids.size() != subscriptions.size())
            return;
        starts.reserve(subscriptions.size() + 1);
        qsizetype at = 0;
        const GeneratedPayments &made = *payments;
        for (qsizetype s = 0; s < subscriptions.size(); ++s) {
            starts.append(at);
            while (at < made.size() && made.sourceOf.at(at) == s)
                ++at;
        }
        starts.append(at);
    }

    // The payments for `list` at `later`, keeping those of every subscription
    // that did not change; none when they must all be made again.
    std::shared_ptr<const GeneratedPayments> updated(const QList<RecurringPurchase> &list, const QDateTime &later)
    {
        // A cleared `starts` has no entry and fails the size test, even with no subscriptions,
        // where one entry is expected. A capped set is refused too, because a change can shift
        // which years fit.
        if (starts.size() != subscriptions.size() + 1 || payments->leftOutBefore || !holdsAt(later))
            return nullptr;
        QHash<QUuid, qsizetype> kept;
        for (qsizetype i = subscriptions.size() - 1; i >= 0; --i)
            kept.insert(subscriptions.at(i).id, i);
        QSet<QUuid> ids;
        QList<qsizetype> keptAt;
        QList<RecurringPurchase> changed;
        qsizetype total = 0;
        for (const RecurringPurchase &subscription : list) {
            ids.insert(subscription.id);
            const qsizetype at = kept.value(subscription.id, -1);
            const bool same = at >= 0 && subscriptions.at(at) == subscription;
            // -1 marks a subscription that is new or differs from the one held; its payments are
            // made again, the others are copied.
            keptAt.append(same ? at : -1);
            if (same)
                total += starts.at(at + 1) - starts.at(at);
            else
                changed.append(subscription);
        }
        if (ids.size() != list.size())
            return nullptr;
        if (!from.isValid()) {
            // Too many for every year at once: the years kept are chosen anew.
            for (const qsizetype count : SubscriptionDates::paymentCountsByYear(changed, later))
                total += count;
            if (total > GeneratedPayments::everyYearCap)
                return nullptr;
        }
        const QDateTime until = to.isValid() && to < later ? to : later;
        const std::shared_ptr<const GeneratedPayments> fresh =
            GeneratedPayments::ofDates(changed, SubscriptionDates::generatedPaymentDates(changed, until, from));
        auto made = std::make_shared<GeneratedPayments>();
        total += fresh->size();
        made->reserve(total);
        made->subscriptions = list;
        const auto take = [&made](const GeneratedPayments &source, qsizetype begin, qsizetype end, qsizetype at) {
            for (qsizetype i = begin; i < end; ++i)
                made->appendFrom(source, i, qint32(at));
        };
        // The walked entries come grouped by subscription, in the order of `changed`.
        qsizetype next = 0;
        qint32 walked = 0;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (const qsizetype at = keptAt.at(i); at >= 0) {
                take(*payments, starts.at(at), starts.at(at + 1), i);
                continue;
            }
            // `walked` is the position in `changed`, not in `list`. With A kept and B and C
            // changed, B takes group 0 and C takes group 1. It moves on even when a group is
            // empty, or the next subscription would look for the wrong payments.
            qsizetype end = next;
            while (end < fresh->size() && fresh->sourceOf.at(end) == walked)
                ++end;
            take(*fresh, next, end, i);
            next = end;
            ++walked;
        }
        made = GeneratedPayments::completed(std::move(made));
        // The years offered come from every payment, whichever range is made.
        if (from.isValid())
            made->years = SubscriptionDates::paymentYears(list, later);
        return made;
    }
};

GeneratedPaymentsCache::GeneratedPaymentsCache() = default;
GeneratedPaymentsCache::~GeneratedPaymentsCache() = default;

// The count is dropped with the payments, so the next call starts from nothing. Payments already
// handed out live on through their shared pointers.
void GeneratedPaymentsCache::clear()
{
    m_everyYear.reset();
    m_ranges.clear();
    m_countedFor.clear();
    m_few = false;
}

// Leaves the range with payments valid for this list and time, by the cheapest of three ways that
// applies: keep, patch through updated(), or make again.
void GeneratedPaymentsCache::refresh(Range &range, const QList<RecurringPurchase> &subscriptions, const QDateTime &now)
{
    if (range.payments) {
        // Compares the buffer, not the contents. The range holds its own reference to the list, so
        // that buffer is not altered under it. An equal list in another buffer counts as changed,
        // but updated() then compares by value and copies the payments over.
        const bool same = subscriptions.constData() == range.subscriptions.constData()
                       && subscriptions.size() == range.subscriptions.size();
        if (same && range.holdsAt(now))
            return;
        if (std::shared_ptr<const GeneratedPayments> updated = range.updated(subscriptions, now)) {
            range.payments = std::move(updated);
            range.subscriptions = subscriptions;
            range.now = now;
            range.changeAt.reset();
            // Reads both the payments and the subscriptions just stored, so it comes after them.
            range.findStarts();
            return;
        }
    }
    range.payments = GeneratedPayments::generate(subscriptions, now, range.from, range.to);
    range.subscriptions = subscriptions;
    range.now = now;
    range.changeAt.reset();
    range.findStarts();
}

// Tells whether one set for every year can serve each single year too. A capped set does not count
// as such; the answer then rests on the count below.
bool GeneratedPaymentsCache::everyYearAtOnceFor(const QList<RecurringPurchase> &subscriptions, const QDateTime &now)
{
    // Kept whole (not capped): kept up to date.
    if (m_everyYear && m_everyYear->payments && !m_everyYear->payments->leftOutBefore)
        return true;
    // The count is repeated only for another list, not as `now` moves on. An empty list is counted
    // each time: it can look identical to the empty m_countedFor left by clear(), whose m_few is
    // false without a count.
    if (subscriptions.constData() != m_countedFor.constData() || subscriptions.size() != m_countedFor.size()
        || subscriptions.isEmpty()) {
        qsizetype total = 0;
        for (const qsizetype count : SubscriptionDates::paymentCountsByYear(subscriptions, now))
            total += count;
        m_countedFor = subscriptions;
        m_few = total <= everyYearAtOnce;
    }
    return m_few;
}

// Brings the set for every year up to date first when it is wanted or small enough, then answers a
// single range by cutting it from that set, or by making it alone.
std::shared_ptr<const GeneratedPayments> GeneratedPaymentsCache::payments(const QList<RecurringPurchase> &subscriptions,
                                                                          const QDateTime &now, const QDateTime &from,
                                                                          const QDateTime &to)
{
    bool everyYear = false;
    if (!from.isValid() || everyYearAtOnceFor(subscriptions, now)) {
        if (!m_everyYear)
            m_everyYear = std::make_shared<Range>();
        refresh(*m_everyYear, subscriptions, now);
        if (!from.isValid())
            return m_everyYear->payments;
        everyYear = true;
    }
    qsizetype found = -1;
    for (qsizetype i = 0; i < m_ranges.size() && found < 0; ++i) {
        if (m_ranges.at(i)->from == from && m_ranges.at(i)->to == to)
            found = i;
    }
    // Taking the range out and putting it in front keeps the list ordered by last use, so the one
    // dropped beyond keptRanges is the one unused for longest.
    std::shared_ptr<Range> range = found >= 0 ? m_ranges.takeAt(found) : std::make_shared<Range>();
    range->from = from;
    range->to = to;
    m_ranges.prepend(range);
    while (m_ranges.size() > keptRanges)
        m_ranges.removeLast();

    const GeneratedPayments *all = everyYear ? m_everyYear->payments.get() : nullptr;
    // A capped set covers only ranges that start in its first kept year or later: with
    // leftOutBefore at 2020, 2021 is cut from it while 2019 is made alone.
    const bool covered = all
                      && (!all->leftOutBefore
                          || from >= QDateTime(QDate(*all->leftOutBefore, 1, 1), QTime(0, 0), Qt::LocalTime));
    if (!covered) {
        range->slicedFrom.reset();
        refresh(*range, subscriptions, now);
        return range->payments;
    }
    // refresh() puts a new object in place whenever the payments change, so the same pointer means
    // the cut still holds.
    if (range->payments && range->slicedFrom == m_everyYear->payments)
        return range->payments;
    // The part of every year's payments in the range, in the same order.
    const QDateTime until = to.isValid() && to < now ? to : now;
    const qint64 fromMs = from.toMSecsSinceEpoch();
    const qint64 untilMs = until.toMSecsSinceEpoch();
    auto part = std::make_shared<GeneratedPayments>();
    qsizetype inRange = 0;
    for (const qint64 time : all->times)
        inRange += time >= fromMs && time <= untilMs ? 1 : 0;
    // The subscriptions are shared whole: each payment keeps its subscription's position.
    part->subscriptions = all->subscriptions;
    part->firstOfID = all->firstOfID;
    part->reserve(inRange);
    // Old position to new, -1 for a payment outside the range. It carries the sorted order over
    // without sorting again: newestFirst [3, 1, 0, 2] with only 1 and 3 in range gives them
    // positions 0 and 1, and so [1, 0].
    QList<qint32> positionOf(all->size(), -1);
    for (qsizetype i = 0; i < all->size(); ++i) {
        const qint64 time = all->times.at(i);
        if (time < fromMs || time > untilMs)
            continue;
        positionOf[i] = qint32(part->size());
        part->appendFrom(*all, i, all->sourceOf.at(i));
    }
    part->newestFirst.reserve(part->size());
    for (const qint32 i : all->newestFirst) {
        if (positionOf.at(i) >= 0)
            part->newestFirst.append(positionOf.at(i));
    }
    // completed() is not called for a cut: the order is filtered, and the years stay those of the
    // whole set so that the other years remain on offer.
    part->years = all->years;
    range->payments = std::move(part);
    range->slicedFrom = m_everyYear->payments;
    range->subscriptions = subscriptions;
    range->now = now;
    range->changeAt.reset();
    range->starts.clear();
    return range->payments;
}

// An invalid result means every year to generate() and to the cache. The month is not looked at: a
// year is made whole and the month is tested later.
QDateTime GeneratedPayments::rangeStart(const PurchaseFilters &filters)
{
    if (!filters.selectedAccountingYear)
        return QDateTime();
    const QDateTime start(QDate(*filters.selectedAccountingYear, 1, 1), QTime(0, 0), Qt::LocalTime);
    return start.isValid() ? start : QDateTime();
}

QDateTime GeneratedPayments::rangeEnd(const PurchaseFilters &filters)
{
    if (!filters.selectedAccountingYear)
        return QDateTime();
    // The last instant of the year.
    const QDateTime next(QDate(*filters.selectedAccountingYear + 1, 1, 1), QTime(0, 0), Qt::LocalTime);
    // For 2024 this is 31 December 2024, 23:59:59.999 local time.
    return next.isValid() ? next.addMSecs(-1) : QDateTime();
}

// `data` and `filters` are copied rather than moved on, because the generate() call in the same
// argument list reads them and the order of evaluation is not fixed.
PurchaseHistory::PurchaseHistory(AccountingData data, PurchaseFilters filters, const QDateTime &now)
    : PurchaseHistory(data, filters, now,
                      GeneratedPayments::generate(data.recurringPurchases, now, GeneratedPayments::rangeStart(filters),
                                                  GeneratedPayments::rangeEnd(filters)))
{
}

// A null `payments` is replaced by an empty set, so m_payments can be read without a test.
PurchaseHistory::PurchaseHistory(AccountingData data, PurchaseFilters filters, const QDateTime &now,
                                 std::shared_ptr<const GeneratedPayments> payments)
    : m_data(std::move(data))
    , m_filters(std::move(filters))
    , m_now(now)
    , m_payments(payments ? std::move(payments) : std::make_shared<const GeneratedPayments>())
    , m_generatedTimes(m_payments->times)
    , m_generatedYearMonths(m_payments->yearMonths)
    , m_search(m_filters.searchText)
{
    // The type tests are settled here once. With {monthly}: no expenses, payments listed,
    // frequency filter on. With both monthly and yearly the frequency filter is off, as nothing is
    // left to separate. An empty set lists both expenses and payments.
    const QSet<QString> &types = m_filters.selectedAccountingTypeFilter;
    m_monthlyChosen = types.contains(PurchaseType::monthly);
    m_yearlyChosen = types.contains(PurchaseType::yearly);
    m_passesTypeTest = types.contains(PurchaseType::purchases) || !(m_monthlyChosen || m_yearlyChosen);
    m_listsExpenses = types.isEmpty() || types.contains(PurchaseType::purchases);
    m_listsPayments = types.isEmpty() || m_monthlyChosen || m_yearlyChosen;
    m_frequencyFilter = !types.isEmpty() && m_monthlyChosen != m_yearlyChosen;
}

// Gives lists parallel to accountingPurchases: those of this object, those of the shared cache
// when it was filled for the same list, or newly made ones.
const PurchaseSearchCache::Dates &PurchaseHistory::purchaseDates() const
{
    if (m_purchaseDates)
        return *m_purchaseDates;
    const QList<AccountingPurchaseItem> &purchases = m_data.accountingPurchases;
    if (m_searchCache && m_searchCache->dates && sameList(m_searchCache->dates->purchases, purchases)) {
        m_purchaseDates = m_searchCache->dates;
        return *m_purchaseDates;
    }
    // Every test reads the local day: convert each date once.
    const LocalDayEvaluation evaluation;
    auto dates = std::make_shared<PurchaseSearchCache::Dates>();
    dates->purchases = purchases;
    dates->days.reserve(purchases.size());
    dates->yearMonths.reserve(purchases.size());
    dates->times.reserve(purchases.size());
    for (const AccountingPurchaseItem &item : purchases) {
        dates->days.append(accountingLocalDay(item.purchaseDate));
        dates->yearMonths.append(yearMonthOfDay(dates->days.last()));
        dates->times.append(timeOf(item.purchaseDate));
    }
    dates->newestFirst.resize(purchases.size());
    std::iota(dates->newestFirst.begin(), dates->newestFirst.end(), qsizetype(0));
    const QList<qint64> &times = dates->times;
    std::stable_sort(dates->newestFirst.begin(), dates->newestFirst.end(),
                     [&times](qsizetype a, qsizetype b) { return times.at(a) > times.at(b); });
    m_purchaseDates = dates;
    if (m_searchCache)
        m_searchCache->dates = std::move(dates);
    return *m_purchaseDates;
}

int PurchaseHistory::yearMonthOf(const AccountingPurchaseItem &item) const
{
    // Tells by address whether `item` is an element of the stored list, in which case its month is
    // already known. A copy or a generated entry lies elsewhere and has its date converted.
    const auto indexIn = [&item](const QList<AccountingPurchaseItem> &list) -> qsizetype {
        const AccountingPurchaseItem *first = list.constData();
        return (&item >= first && &item < first + list.size()) ? &item - first : -1;
    };
    if (const qsizetype i = indexIn(m_data.accountingPurchases); i >= 0)
        return purchaseDates().yearMonths.at(i);
    return yearMonthOfDay(accountingLocalDay(item.purchaseDate));
}

QList<int> PurchaseHistory::purchaseYears(const AccountingData &data, const QDateTime &now)
{
    const LocalDayEvaluation evaluation;
    QList<int> years = SubscriptionDates::paymentYears(data.recurringPurchases, now);
    for (const AccountingPurchaseItem &item : data.accountingPurchases) {
        const QDate day = accountingLocalDay(item.purchaseDate);
        if (day.isValid())
            years.append(day.year());
    }
    return distinctDescending(years);
}

QList<int> PurchaseHistory::purchaseYears() const
{
    QList<int> years = m_payments->years;
    for (const QDate &day : purchaseDates().days) {
        if (day.isValid())
            years.append(day.year());
    }
    return distinctDescending(years);
}

// Returns a pointer into m_data, good only as long as this object. Null when neither link leads to
// an item.
const QString *PurchaseHistory::linkedTitle(const AccountingPurchaseItem &purchase) const
{
    // The first item of an identifier, as a walk through the list finds it.
    const auto titles = [](const auto &items) {
        QHash<QUuid, const QString *> byID;
        byID.reserve(items.size());
        for (qsizetype i = items.size() - 1; i >= 0; --i)
            byID.insert(items.at(i).id, &items.at(i).title);
        return byID;
    };
    if (purchase.linkedStockID) {
        if (!m_stockTitles)
            m_stockTitles = titles(m_data.lists.stockItems);
        // A stock link that leads to no item falls through to the wishlist link instead of ending
        // the search.
        if (const QString *title = m_stockTitles->value(*purchase.linkedStockID))
            return title;
    }
    if (purchase.linkedWishlistID) {
        if (!m_wishlistTitles)
            m_wishlistTitles = titles(m_data.purchaseWishlistItems);
        if (const QString *title = m_wishlistTitles->value(*purchase.linkedWishlistID))
            return title;
    }
    return nullptr;
}

// The title of a linked item wins over the typed name, and a name of blanks alone counts as none.
QString PurchaseHistory::accountingPurchaseDisplayName(const AccountingPurchaseItem &purchase) const
{
    if (const QString *title = linkedTitle(purchase))
        return *title;
    const QString name = trimmedWhiteSpace(purchase.customProductName);
    return name.isEmpty() ? QStringLiteral("Produit sans nom") : name;
}

bool PurchaseHistory::matchesAllButSearch(const AccountingPurchaseItem &purchase) const
{
    if (!inPeriod(yearMonthOf(purchase)) || !passesTypeTest())
        return false;
    return passesClassification(m_filters.selectedAccountingTagFilter, ListIds::noTag, purchase.tagIDs)
        && passesClassification(m_filters.selectedAccountingCategoryFilter, ListIds::noStockCategory,
                                purchase.categoryIDs);
}

bool PurchaseHistory::accountingPurchaseMatchesFilters(const AccountingPurchaseItem &purchase) const
{
    if (!matchesAllButSearch(purchase))
        return false;

    const ListSearch &search = m_search;
    if (search.isEmpty())
        return true;
    // Any field: the name, the notes with the supplier, the tags, the
    // categories, the characteristics (each field's texts joined by a space).
    if (search.matches({QStringView(accountingPurchaseDisplayName(purchase))})
        || search.matches({QStringView(purchase.notes), QStringView(purchase.supplier)}))
        return true;
    search.beginField();
    // Names are added in store order, not in that of tagIDs, as searchMatches() does too, so both
    // routes search the same text.
    for (const TagItem &tag : m_data.lists.stockTags) {
        if (purchase.tagIDs.contains(tag.id))
            search.appendText(tag.name);
    }
    if (search.fieldMatches())
        return true;
    search.beginField();
    for (const StockCategoryItem &category : m_data.lists.stockCategories) {
        if (purchase.categoryIDs.contains(category.id))
            search.appendText(category.name);
    }
    if (search.fieldMatches())
        return true;
    search.beginField();
    for (const StockCharacteristic &characteristic : purchase.characteristics) {
        search.appendText(characteristic.label);
        search.appendText(characteristic.value);
    }
    return search.fieldMatches();
}

// Each list whose texts went into the corpus is compared; a new source of text must be added here,
// or a stale corpus would be searched. `built` tells an unfilled cache from one filled with empty
// lists.
bool PurchaseSearchCache::describes(const AccountingData &data) const
{
    return built && sameList(purchases, data.accountingPurchases) && sameList(stockItems, data.lists.stockItems)
        && sameList(wishlistItems, data.purchaseWishlistItems) && sameList(tags, data.lists.stockTags)
        && sameList(categories, data.lists.stockCategories);
}

// One flag per expense, by store position. The corpus does not depend on the query, so a new query
// rebuilds nothing while the shared cache is set; without it the corpus serves this one call.
QList<bool> PurchaseHistory::searchMatches() const
{
    const std::shared_ptr<PurchaseSearchCache> cache =
        m_searchCache ? m_searchCache : std::make_shared<PurchaseSearchCache>();
    if (!cache->describes(m_data)) {
        // The fields of accountingPurchaseMatchesFilters, each lower-cased once.
        *cache = PurchaseSearchCache{m_data.accountingPurchases, m_data.lists.stockItems, m_data.purchaseWishlistItems,
                                     m_data.lists.stockTags, m_data.lists.stockCategories, {}, true};
        SearchCorpus &corpus = cache->corpus;
        const QList<AccountingPurchaseItem> &purchases = m_data.accountingPurchases;
        corpus.reserve(purchases.size() * 96, purchases.size());
        // Opens and closes the field even when nothing is held, so each record has the same five
        // fields in the same order.
        const auto appendHeld = [&corpus](const auto &records, const QList<QUuid> &ids) {
            corpus.beginField();
            if (!ids.isEmpty()) {
                for (const auto &record : records) {
                    if (ids.contains(record.id))
                        corpus.appendText(record.name);
                }
            }
            corpus.endField();
        };
        // These fields and their grouping must stay in step with
        // accountingPurchaseMatchesFilters(), or a query would find different rows depending on
        // the route taken.
        for (const AccountingPurchaseItem &purchase : purchases) {
            corpus.beginRecord();
            corpus.beginField();
            corpus.appendText(accountingPurchaseDisplayName(purchase));
            corpus.endField();
            corpus.beginField();
            corpus.appendText(purchase.notes);
            corpus.appendText(purchase.supplier);
            corpus.endField();
            appendHeld(m_data.lists.stockTags, purchase.tagIDs);
            appendHeld(m_data.lists.stockCategories, purchase.categoryIDs);
            corpus.beginField();
            for (const StockCharacteristic &characteristic : purchase.characteristics) {
                corpus.appendText(characteristic.label);
                corpus.appendText(characteristic.value);
            }
            corpus.endField();
        }
        corpus.finish();
    }
    return cache->corpus.matches(m_search.query());
}

const QList<qsizetype> &PurchaseHistory::filteredIndices() const
{
    if (!m_filteredIndices) {
        QList<qsizetype> kept;
        const QList<AccountingPurchaseItem> &purchases = m_data.accountingPurchases;
        // Newest first; equal dates keep the store order.
        const QList<qsizetype> &order = purchaseDates().newestFirst;
        kept.reserve(order.size());
        if (!m_search.isEmpty() && SearchCorpus::accepts(m_search.query())) {
            // One pass of the query over the texts folded beforehand; the
            // other tests row by row.
            const QList<bool> found = searchMatches();
            // `found` is indexed by store position, so it is read with i and not with the rank in
            // `order`.
            for (const qsizetype i : order) {
                if (found.at(i) && matchesAllButSearch(purchases.at(i)))
                    kept.append(i);
            }
        } else {
            for (const qsizetype i : order) {
                if (accountingPurchaseMatchesFilters(purchases.at(i)))
                    kept.append(i);
            }
        }
        m_filteredIndices = std::move(kept);
    }
    return *m_filteredIndices;
}

QList<AccountingPurchaseItem> PurchaseHistory::filteredAccountingPurchases() const
{
    if (!m_filtered) {
        QList<AccountingPurchaseItem> kept;
        kept.reserve(filteredIndices().size());
        for (const qsizetype i : filteredIndices())
            kept.append(m_data.accountingPurchases.at(i));
        m_filtered = std::move(kept);
    }
    return *m_filtered;
}

// Tests less than the list does: neither the month nor the search text counts, since the figures
// are for a year. Without a chosen year, expenses of any year pass.
bool PurchaseHistory::purchaseMatchesStatisticsFilters(const AccountingPurchaseItem &purchase) const
{
    if (m_filters.selectedAccountingYear && yearMonthOf(purchase) / 100 != *m_filters.selectedAccountingYear)
        return false;
    if (!passesTypeTest())
        return false;
    return passesClassification(m_filters.selectedAccountingTagFilter, ListIds::noTag, purchase.tagIDs)
        && passesClassification(m_filters.selectedAccountingCategoryFilter, ListIds::noStockCategory,
                                purchase.categoryIDs);
}

QList<AccountingPurchaseItem> PurchaseHistory::purchasesForStatistics() const
{
    if (!m_forStatistics) {
        QList<AccountingPurchaseItem> kept;
        for (const AccountingPurchaseItem &purchase : m_data.accountingPurchases) {
            if (purchaseMatchesStatisticsFilters(purchase))
                kept.append(purchase);
        }
        m_forStatistics = std::move(kept);
    }
    return *m_forStatistics;
}

const RecurringPurchase *PurchaseHistory::subscriptionOf(const AccountingPurchaseItem &entry) const
{
    if (!entry.recurringPurchaseID)
        return nullptr;
    for (const RecurringPurchase &subscription : m_data.recurringPurchases) {
        if (subscription.id == *entry.recurringPurchaseID)
            return &subscription;
    }
    return nullptr;
}

const RecurringPurchase *PurchaseHistory::subscriptionOfPayment(qsizetype i) const
{
    const GeneratedPayments &payments = *m_payments;
    const QUuid &id = payments.source(i).id;
    // A position in the list the payments were made from, which may not be the list held here; the
    // identifier check below settles it.
    const qsizetype position = payments.subscription(i);
    const QList<RecurringPurchase> &subscriptions = m_data.recurringPurchases;
    // Generated from these subscriptions: the position holds.
    if (position < subscriptions.size() && subscriptions.at(position).id == id)
        return &subscriptions.at(position);
    for (const RecurringPurchase &subscription : subscriptions) {
        if (subscription.id == id)
            return &subscription;
    }
    return nullptr;
}

// An empty selection matches nothing here, so callers test for it first. With {none, A}: a
// subscription without tags passes, one with A passes, one with only B fails, and a missing
// subscription passes because of none.
bool PurchaseHistory::matchesRecurringTagFilter(const RecurringPurchase *subscription) const
{
    const QSet<QUuid> &selection = m_filters.selectedAccountingRecurringTagFilter;
    const bool wantsNone = selection.contains(ListIds::noTag);
    if (!subscription)
        return wantsNone;
    QSet<QUuid> rest = selection;
    rest.remove(ListIds::noTag);
    if (!rest.isEmpty() && sharesAny(rest, subscription->tagIDs))
        return true;
    return wantsNone && subscription->tagIDs.isEmpty();
}

bool PurchaseHistory::subscriptionEntryMatchesRecurringTagFilter(const AccountingPurchaseItem &entry) const
{
    return matchesRecurringTagFilter(subscriptionOf(entry));
}

bool PurchaseHistory::subscriptionEntryMatchesFilters(const AccountingPurchaseItem &entry) const
{
    if (!inPeriod(yearMonthOf(entry)))
        return false;
    return m_filters.selectedAccountingRecurringTagFilter.isEmpty() || subscriptionEntryMatchesRecurringTagFilter(entry);
}

// Monthly and yearly both chosen, or neither, means no restriction, and even a missing
// subscription passes. With just one chosen, a missing subscription fails.
bool PurchaseHistory::passesFrequencySelection(const RecurringPurchase *subscription) const
{
    const bool monthly = m_monthlyChosen;
    const bool yearly = m_yearlyChosen;
    if (monthly == yearly)
        return true;
    if (!subscription)
        return false;
    return subscription->frequency == (monthly ? RecurringFrequency::monthly : RecurringFrequency::yearly);
}

// Tests tags and frequency only; the callers check the year or month themselves. With no such
// filter the subscription is not looked up.
bool PurchaseHistory::paymentCounts(qsizetype i) const
{
    const bool tagFilter = !m_filters.selectedAccountingRecurringTagFilter.isEmpty();
    if (!tagFilter && m_monthlyChosen == m_yearlyChosen)
        return true;
    const RecurringPurchase *subscription = subscriptionOfPayment(i);
    return (!tagFilter || matchesRecurringTagFilter(subscription)) && passesFrequencySelection(subscription);
}

// True when no filter applies to payments, which spares the call to paymentListed() for each one.
// A test added there needs its counterpart here.
bool PurchaseHistory::everyPaymentListed() const
{
    return !m_filters.selectedAccountingYear && !m_filters.selectedAccountingMonth
        && m_filters.selectedAccountingRecurringTagFilter.isEmpty() && !m_frequencyFilter;
}

bool PurchaseHistory::paymentListed(qint32 i) const
{
    if (!inPeriod(m_generatedYearMonths.at(i)))
        return false;
    const bool tagFilter = !m_filters.selectedAccountingRecurringTagFilter.isEmpty();
    if (!tagFilter && !m_frequencyFilter)
        return true;
    const RecurringPurchase *subscription = subscriptionOfPayment(i);
    return (!tagFilter || matchesRecurringTagFilter(subscription))
        && (!m_frequencyFilter || passesFrequencySelection(subscription));
}

// Merges two sorted runs and stops at `limit` rows; a negative limit gives the full history.
// Payments beyond the point reached are not tested.
QList<PurchaseHistory::Row> PurchaseHistory::purchaseHistoryRows(qsizetype limit) const
{
    QList<qsizetype> expenses;
    if (m_listsExpenses)
        expenses = filteredIndices();
    // The payments in the order sorted once for the day, read as the merge
    // goes: only the rows listed are made.
    const QList<qint32> &order = m_listsPayments ? m_payments->newestFirst : QList<qint32>();
    qsizetype p = 0;
    const bool every = everyPaymentListed();
    // Moves p to the next payment that is listed and tells whether there is one. Calling it again
    // without taking the payment leaves p where it is.
    const auto nextPayment = [&] {
        while (!every && p < order.size() && !paymentListed(order.at(p)))
            ++p;
        return p < order.size();
    };
    // Both runs newest first: merging them is the stable sort of the
    // expenses followed by the payments (equal dates: expenses first).
    const QList<qint64> &purchaseTimes = purchaseDates().times;
    QList<Row> entries;
    const qsizetype most = limit < 0 ? expenses.size() + order.size() : limit;
    entries.reserve(std::min<qsizetype>(most, expenses.size() + order.size()));
    qsizetype e = 0;
    while (entries.size() < most) {
        const bool payment = nextPayment();
        if (e == expenses.size() && !payment)
            break;
        // With expenses at 50 and 20 and payments at 50 and 30, the rows are expense 50, payment
        // 50, payment 30, expense 20. The negated comparison is what puts the expense first on a
        // tie.
        const bool takeExpense = !payment
            || (e < expenses.size() && !(purchaseTimes.at(expenses.at(e)) < m_generatedTimes.at(order.at(p))));
        // An expense row points into m_data and has -1 as its payment; a payment row has a null
        // pointer and the payment's position. Rows must therefore not outlive this object.
        if (takeExpense)
            entries.append(Row{&m_data.accountingPurchases.at(expenses.at(e++)), -1});
        else
            entries.append(Row{nullptr, order.at(p++)});
    }
    return entries;
}

qsizetype PurchaseHistory::purchaseHistoryRowCount() const
{
    qsizetype count = m_listsExpenses ? filteredIndices().size() : 0;
    if (m_listsPayments && everyPaymentListed()) {
        count += m_payments->size();
    } else if (m_listsPayments) {
        for (qint32 i = 0; i < m_payments->size(); ++i)
            count += paymentListed(i) ? 1 : 0;
    }
    return count;
}

AccountingPurchaseItem PurchaseHistory::entryOf(const Row &row) const
{
    return row.expense ? *row.expense : m_payments->entry(row.payment);
}

QList<AccountingPurchaseItem> PurchaseHistory::purchaseHistoryEntries() const
{
    const QList<Row> rows = purchaseHistoryRows();
    QList<AccountingPurchaseItem> entries;
    entries.reserve(rows.size());
    for (const Row &row : rows)
        entries.append(entryOf(row));
    return entries;
}

// An empty type filter adds both parts, {purchases} gives expenses alone, and {monthly} or
// {yearly} gives payments alone.
double PurchaseHistory::statisticsYearTotal() const
{
    const QSet<QString> &types = m_filters.selectedAccountingTypeFilter;
    const bool products = types.contains(PurchaseType::purchases);
    const bool subscriptions = types.contains(PurchaseType::monthly) || types.contains(PurchaseType::yearly);
    // One year only: with no year chosen, the current year's expenses and
    // payments (the statistics subset alone would hold every year's expenses).
    const int year = m_filters.selectedAccountingYear.value_or(accountingLocalDay(m_now).year());
    double productTotal = 0;
    if (products || !subscriptions) {
        const QList<int> &yearMonths = purchaseDates().yearMonths;
        for (qsizetype i = 0; i < m_data.accountingPurchases.size(); ++i) {
            const AccountingPurchaseItem &purchase = m_data.accountingPurchases.at(i);
            // The year is tested here as well because purchaseMatchesStatisticsFilters() lets any
            // year through when none is chosen.
            if (yearMonths.at(i) / 100 == year && purchaseMatchesStatisticsFilters(purchase))
                productTotal += DocumentLines::boundedAmount(purchase.priceTTC);
        }
    }
    if (products && !subscriptions)
        return productTotal;

    double paid = 0;
    for (qsizetype i = 0; i < m_payments->size(); ++i) {
        if (m_generatedYearMonths.at(i) / 100 == year && paymentCounts(i))
            paid += m_payments->price(i);
    }
    return productTotal + paid;
}

// Both parts are limited to the chosen period. The expenses come from filteredIndices(), so the
// search text narrows them as well; payments are not searched.
double PurchaseHistory::statisticsMonthTotal() const
{
    const QSet<QString> &types = m_filters.selectedAccountingTypeFilter;
    const bool products = types.contains(PurchaseType::purchases);
    const bool subscriptions = types.contains(PurchaseType::monthly) || types.contains(PurchaseType::yearly);
    if (products && !subscriptions)
        return sumOfPrices(m_data.accountingPurchases, filteredIndices());
    double paid = 0;
    for (qsizetype i = 0; i < m_payments->size(); ++i) {
        if (inPeriod(m_generatedYearMonths.at(i)) && paymentCounts(i))
            paid += m_payments->price(i);
    }
    const double productTotal = (!products && subscriptions) ? 0 : sumOfPrices(m_data.accountingPurchases, filteredIndices());
    return productTotal + paid;
}

// Gives four cards in a fixed order, year before month. Until a month is chosen the last two keep
// their place with a dash and a hint.
QList<PurchaseStatCard> PurchaseHistory::purchaseStatistics() const
{
    const QString dash = QStringLiteral("—");
    const QString chooseMonth = QStringLiteral("Sélectionnez un mois");
    auto figure = [](const QString &title, double value, const QString &tint) {
        return PurchaseStatCard{title, FrenchFormat::euro(value), value, std::nullopt, tint};
    };
    // No value is set, so a card without a figure can be told from one whose total is 0.
    auto unavailable = [&](const QString &title, const QString &tint) {
        return PurchaseStatCard{title, dash, std::nullopt, chooseMonth, tint};
    };
    QList<PurchaseStatCard> cards;
    // Summed in place: the cards need no copy of the expenses.
    double products = 0;
    for (const AccountingPurchaseItem &purchase : m_data.accountingPurchases) {
        if (purchaseMatchesStatisticsFilters(purchase))
            products += DocumentLines::boundedAmount(purchase.priceTTC);
    }
    cards << figure(QStringLiteral("Produits / année"), products, QStringLiteral("blue"))
          << figure(QStringLiteral("Total / année"), statisticsYearTotal(), QStringLiteral("indigo"));
    if (m_filters.selectedAccountingMonth) {
        cards << figure(QStringLiteral("Produits / mois"), sumOfPrices(m_data.accountingPurchases, filteredIndices()),
                        QStringLiteral("orange"))
              << figure(QStringLiteral("Total / mois"), statisticsMonthTotal(), QStringLiteral("red"));
    } else {
        cards << unavailable(QStringLiteral("Produits / mois"), QStringLiteral("orange"))
              << unavailable(QStringLiteral("Total / mois"), QStringLiteral("red"));
    }
    return cards;
}

PurchaseFilterOptions PurchaseHistory::filterOptions() const
{
    if (!m_filterOptions)
        m_filterOptions = workOutFilterOptions();
    return *m_filterOptions;
}

// Choices follow from the period alone: the chosen types, tags and categories do not narrow them,
// so picking one tag does not remove the others from the offer.
PurchaseFilterOptions PurchaseHistory::workOutFilterOptions() const
{
    PurchaseFilterOptions options;
    MetIds categories;
    MetIds tags;
    for (const AccountingPurchaseItem &purchase : m_data.accountingPurchases) {
        if (!inPeriod(yearMonthOf(purchase)))
            continue;
        options.expensesAvailable = true;
        for (const QUuid &id : purchase.categoryIDs)
            categories.insert(id);
        for (const QUuid &id : purchase.tagIDs)
            tags.insert(id);
    }
    QSet<QUuid> subscriptionTags;
    // Each subscription read once, however many of its payments fall in the period.
    QSet<const RecurringPurchase *> seen;
    const RecurringPurchase *last = nullptr;
    // Payments come grouped by subscription: one look-up per group.
    qsizetype lastGroup = -2;
    for (qsizetype i = 0; i < m_payments->size(); ++i) {
        if (!inPeriod(m_generatedYearMonths.at(i)))
            continue;
        options.paymentsInPeriod = true;
        const qsizetype group = m_payments->subscription(i);
        // lastGroup starts at -2, which equals no position, so the first payment in the period is
        // looked up rather than taken for a repeat.
        if (group >= 0 && group == lastGroup)
            continue;
        lastGroup = group;
        const RecurringPurchase *subscription = subscriptionOfPayment(i);
        // `seen` catches a subscription met again in a later group, as when two subscriptions
        // share an identifier and both resolve to the first.
        if (!subscription || subscription == last || seen.contains(subscription))
            continue;
        last = subscription;
        seen.insert(subscription);
        options.monthlyAvailable |= subscription->frequency == RecurringFrequency::monthly;
        options.yearlyAvailable |= subscription->frequency == RecurringFrequency::yearly;
        for (const QUuid &id : subscription->tagIDs)
            subscriptionTags.insert(id);
    }
    options.offeredCategories = usedInStoreOrder(m_data.lists.stockCategories, categories);
    options.offeredExpenseTags = usedInStoreOrder(m_data.lists.stockTags, tags);
    options.offeredSubscriptionTags = usedInStoreOrder(m_data.recurringPurchaseTags, subscriptionTags);

    const QSet<QString> &types = m_filters.selectedAccountingTypeFilter;
    const bool products = types.contains(PurchaseType::purchases);
    const bool subscriptions = types.contains(PurchaseType::monthly) || types.contains(PurchaseType::yearly);
    // Both stay false when the filter is empty or mixes expenses with a subscription type.
    options.subscriptionsOnly = subscriptions && !products;
    options.expensesOnly = products && !subscriptions;
    return options;
}
