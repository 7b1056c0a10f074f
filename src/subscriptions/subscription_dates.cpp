#include "subscriptions/subscription_dates.h"

#include "components/french_format.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"

#include <QDate>
#include <QSet>
#include <QTime>
#include <QTimeZone>
#include <QtEndian>

#include "accounting/accounting_data.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace SubscriptionDates {

namespace {

QDate localDay(const QDateTime &instant)
{
    return accountingLocalDay(instant);
}

bool sameMonth(const QDateTime &a, const QDateTime &b)
{
    const QDate da = localDay(a);
    const QDate db = localDay(b);
    return da.isValid() && db.isValid() && da.year() == db.year() && da.month() == db.month();
}

bool isPaused(const RecurringPurchase &subscription, const QDateTime &instant)
{
    return std::any_of(subscription.pausePeriods.cbegin(), subscription.pausePeriods.cend(),
                       [&](const RecurringPausePeriod &pause) { return pauseContains(pause, instant); });
}

} // namespace

std::optional<qint64> debitDayInForce(const RecurringPurchase &subscription, const QDateTime &date)
{
    if (!subscription.debitDay)
        return std::nullopt;
    const QDate day = localDay(date);
    const DebitDayEntry *inForce = nullptr;
    for (const DebitDayEntry &entry : subscription.debitDayHistory) {
        if (!(localDay(entry.appliedFrom) <= day))
            continue;
        // Newest first; among equal instants the one stored first.
        if (!inForce || inForce->appliedFrom < entry.appliedFrom)
            inForce = &entry;
    }
    return inForce ? inForce->day : *subscription.debitDay;
}

QDateTime paymentDateInMonth(const RecurringPurchase &subscription, const QDateTime &date)
{
    const std::optional<qint64> debitDay = debitDayInForce(subscription, date);
    if (!debitDay)
        return date;
    const QDate day = localDay(date);
    if (!day.isValid())
        return date;
    const qint64 length = day.daysInMonth() > 0 ? day.daysInMonth() : 28;
    const QDate payment(day.year(), day.month(), int(std::min(*debitDay, length)));
    if (!payment.isValid())
        return date;
    const QDateTime midnight(payment, QTime(0, 0), Qt::LocalTime);
    return midnight.isValid() ? midnight : date;
}

QDateTime nextAnchor(const RecurringPurchase &subscription, const QDateTime &anchor)
{
    const QDateTime local = anchor.toLocalTime();
    QDateTime next;
    switch (subscription.frequency) {
    case RecurringFrequency::monthly:
        next = local.addMonths(1);
        break;
    case RecurringFrequency::quarterly:
        next = local.addMonths(3);
        break;
    case RecurringFrequency::yearly:
        next = local.addYears(1);
        break;
    }
    return next.isValid() ? next : anchor;
}

const ExceptionalPaymentDate *exceptionalDateForAnchor(const RecurringPurchase &subscription, const QDateTime &anchor)
{
    for (const ExceptionalPaymentDate &exceptional : subscription.exceptionalDates) {
        if (sameMonth(exceptional.periodStart, anchor))
            return &exceptional;
    }
    return nullptr;
}

bool pauseContains(const RecurringPausePeriod &pause, const QDateTime &instant)
{
    if (instant < pause.startDate)
        return false;
    return !pause.endDate || instant <= *pause.endDate;
}

NextPayment nextPayment(const RecurringPurchase &subscription, const QDateTime &now)
{
    QDateTime horizon = now.toLocalTime().addYears(5);
    if (!horizon.isValid())
        horizon = now;
    // The periods paid well before now are stepped over.
    QDateTime anchor = walkStartFor(subscription, now);
    while (anchor.isValid() && anchor <= horizon) {
        const QDateTime regular = paymentDateInMonth(subscription, anchor);
        const ExceptionalPaymentDate *exceptional = exceptionalDateForAnchor(subscription, anchor);
        const QDateTime effective = exceptional ? exceptional->replacementDate : regular;
        if (effective > now) {
            NextPayment next{effective.toUTC(), exceptional != nullptr, std::nullopt};
            if (exceptional)
                next.originalDate = regular.toUTC();
            return next;
        }
        const QDateTime following = nextAnchor(subscription, anchor);
        // An anchor the calendar cannot move any further ends the walk.
        if (!(anchor < following))
            break;
        anchor = following;
    }
    return NextPayment{paymentDateInMonth(subscription, anchor).toUTC(), false, std::nullopt};
}

QUuid generatedEntryID(const QUuid &subscriptionID, const QDateTime &paymentDate)
{
    QByteArray bytes = subscriptionID.toRfc4122().left(8);
    // Whole seconds, truncated toward zero.
    const qint64 seconds = paymentDate.toMSecsSinceEpoch() / 1000;
    char big[8];
    qToBigEndian(seconds, big);
    bytes.append(big, 8);
    return QUuid::fromRfc4122(bytes);
}

QList<QDateTime> referencePastPaymentDates(const RecurringPurchase &subscription, const QDateTime &now)
{
    QList<QDateTime> dates;
    const QDateTime &start = subscription.startDate;
    if (!(subscription.amount > 0) || !start.isValid() || start > now)
        return dates;
    QDateTime anchor = start;
    bool first = true;
    do {
        const ExceptionalPaymentDate *exceptional = exceptionalDateForAnchor(subscription, anchor);
        QDateTime payment = exceptional ? exceptional->replacementDate : paymentDateInMonth(subscription, anchor);
        if (first && payment < start)
            payment = start;
        // A payment after the end date is not owed, even when no pause was
        // added for it (the end date passed after the subscription was saved).
        const bool ended = subscription.endDate && *subscription.endDate < payment;
        if (payment <= now && start <= payment && !ended && !isPaused(subscription, payment))
            dates.append(payment.toUTC());
        const QDateTime following = nextAnchor(subscription, anchor);
        if (!(anchor < following))
            break;
        anchor = following;
        first = false;
    } while (anchor <= now);
    return dates;
}

namespace {

constexpr qint64 msPerDay = 86400000;
// 1970-01-01 as a Julian day.
constexpr qint64 epochDay = 2440588;

// The user's zone as a list of offset changes, read once per computation:
// local days and midnights are then found without asking the C library for
// each date. Instants within a day and a half of a change are left to the
// calendar's own conversion, which settles skipped and repeated hours.
class LocalZone
{
public:
    LocalZone(qint64 fromMs, qint64 toMs)
    {
        const QTimeZone zone = QTimeZone::systemTimeZone();
        if (!zone.isValid())
            return;
        const qint64 margin = 3 * msPerDay;
        const QDateTime from = QDateTime::fromMSecsSinceEpoch(fromMs - margin, Qt::UTC);
        const QDateTime to = QDateTime::fromMSecsSinceEpoch(toMs + margin, Qt::UTC);
        m_initialOffset = zone.offsetFromUtc(from);
        for (const QTimeZone::OffsetData &change : zone.transitions(from, to)) {
            m_changes.append(change.atUtc.toMSecsSinceEpoch());
            m_offsets.append(change.offsetFromUtc);
        }
        const qint64 first = fromMs - margin;
        const qint64 last = toMs + margin;
        // Qt's list stops where the zone's table does (2037), though the zone's
        // rule goes on: the later changes are found week by week.
        if (zone.hasTransitions()) {
            const auto offsetOf = [&zone](qint64 ms) {
                return zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
            };
            qint64 probe = m_changes.isEmpty() ? first : m_changes.last();
            int offset = offsetAt(probe);
            while (probe < last) {
                const qint64 next = std::min(probe + 7 * msPerDay, last);
                const int nextOffset = offsetOf(next);
                if (nextOffset == offset) {
                    probe = next;
                    continue;
                }
                // The first instant of the new offset, to the millisecond.
                qint64 low = probe;
                qint64 high = next;
                while (high - low > 1) {
                    const qint64 middle = low + (high - low) / 2;
                    (offsetOf(middle) == offset ? low : high) = middle;
                }
                m_changes.append(high);
                m_offsets.append(offsetOf(high));
                offset = m_offsets.last();
                probe = high;
            }
        }
        // The zone must say what local time says: at both ends, at each change
        // and every fortnight between.
        auto agrees = [&](qint64 ms) {
            const QDateTime instant = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
            return instant.toLocalTime().offsetFromUtc() == offsetAt(ms);
        };
        m_valid = agrees(first) && agrees(last);
        for (qsizetype i = 0; m_valid && i < m_changes.size(); ++i)
            m_valid = agrees(m_changes.at(i)) && agrees(m_changes.at(i) - 1);
        for (qint64 ms = first; m_valid && ms < last; ms += 14 * msPerDay)
            m_valid = agrees(ms);
    }

    bool isValid() const { return m_valid; }

    int offsetAt(qint64 utcMs) const
    {
        const auto after = std::upper_bound(m_changes.cbegin(), m_changes.cend(), utcMs);
        return after == m_changes.cbegin() ? m_initialOffset : m_offsets.at(after - m_changes.cbegin() - 1);
    }

    // The local day and time of an instant.
    void local(qint64 utcMs, qint64 &julianDay, qint64 &msOfDay) const
    {
        const qint64 localMs = utcMs + qint64(offsetAt(utcMs)) * 1000;
        qint64 day = localMs / msPerDay;
        qint64 rest = localMs % msPerDay;
        if (rest < 0) {
            rest += msPerDay;
            --day;
        }
        julianDay = day + epochDay;
        msOfDay = rest;
    }

    // The instant of a local day and time; absent near a change of offset.
    std::optional<qint64> utcOf(qint64 julianDay, qint64 msOfDay) const
    {
        const qint64 asUtc = (julianDay - epochDay) * msPerDay + msOfDay;
        const qint64 window = msPerDay * 3 / 2;
        const auto near = std::lower_bound(m_changes.cbegin(), m_changes.cend(), asUtc - window);
        if (near != m_changes.cend() && *near <= asUtc + window)
            return std::nullopt;
        return asUtc - qint64(offsetAt(asUtc)) * 1000;
    }

private:
    bool m_valid = false;
    int m_initialOffset = 0;
    QList<qint64> m_changes;
    QList<int> m_offsets;
};

// A local day and time and its instant.
struct LocalInstant
{
    qint64 julianDay = 0;
    qint64 msOfDay = 0;
    qint64 utcMs = 0;
};

LocalInstant localInstant(const LocalZone &zone, qint64 julianDay, qint64 msOfDay)
{
    if (const std::optional<qint64> utc = zone.utcOf(julianDay, msOfDay))
        return {julianDay, msOfDay, *utc};
    // Near a change: the calendar settles it, and the local time is read back
    // from the instant (a skipped hour moves the time forward).
    const QDateTime built(QDate::fromJulianDay(julianDay), QTime::fromMSecsSinceStartOfDay(int(msOfDay)), Qt::LocalTime);
    LocalInstant result;
    result.utcMs = built.toMSecsSinceEpoch();
    zone.local(result.utcMs, result.julianDay, result.msOfDay);
    return result;
}

// A reading of the zone covering the range, kept for the next calls of the
// thread (a list of cards asks once per subscription) while the zone's
// identifier stays the same.
const LocalZone &zoneCovering(qint64 fromMs, qint64 toMs)
{
    struct Kept
    {
        QByteArray id;
        qint64 from = 0;
        qint64 to = 0;
        std::optional<LocalZone> zone;
    };
    thread_local Kept kept;
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (kept.zone && kept.id == id && kept.from <= fromMs && toMs <= kept.to)
        return *kept.zone;
    // Widened to what was kept before and by a few years, so that the next
    // subscriptions find it.
    const bool same = kept.zone && kept.id == id;
    constexpr qint64 spare = 3 * 366 * msPerDay;
    const qint64 from = (same ? std::min(fromMs, kept.from) : fromMs) - spare;
    const qint64 to = (same ? std::max(toMs, kept.to) : toMs) + spare;
    kept.zone.emplace(from, to);
    kept.id = id;
    kept.from = from;
    kept.to = to;
    return *kept.zone;
}

int periodMonths(RecurringFrequency frequency)
{
    return frequency == RecurringFrequency::monthly ? 1 : frequency == RecurringFrequency::quarterly ? 3 : 12;
}

// The next period's anchor, as nextAnchor places it; absent where the
// calendar cannot move any further.
std::optional<LocalInstant> followingAnchor(const LocalZone &zone, const LocalInstant &anchor, int months)
{
    const QDate nextDate = QDate::fromJulianDay(anchor.julianDay).addMonths(months);
    if (!nextDate.isValid())
        return std::nullopt;
    const LocalInstant following = localInstant(zone, nextDate.toJulianDay(), anchor.msOfDay);
    if (!(anchor.utcMs < following.utcMs))
        return std::nullopt;
    return following;
}

// The payments of the walk from `fromMs` to `now`. A period whose payment
// falls in its own month and whose month ends before the one preceding
// `fromMs` is stepped over without placing its payment. `changeAt`, when
// given, receives the earliest instant after `now` at which the list grows:
// an anchor passing or a payment of a passed anchor falling due.
QList<QDateTime> zonedPaymentDates(const RecurringPurchase &subscription, qint64 fromMs, const QDateTime &now,
                                   const LocalZone &zone, std::optional<qint64> *changeAt = nullptr)
{
    QList<QDateTime> dates;
    const QDateTime &start = subscription.startDate;
    if (!(subscription.amount > 0) || !start.isValid())
        return dates;
    const qint64 startMs = start.toMSecsSinceEpoch();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const auto changesAt = [changeAt](qint64 ms) {
        if (changeAt && (!*changeAt || ms < **changeAt))
            *changeAt = ms;
    };
    if (start > now) {
        changesAt(startMs);
        return dates;
    }
    int firstShownMonth = std::numeric_limits<int>::min();
    if (fromMs > startMs) {
        qint64 day = 0, ms = 0;
        zone.local(fromMs, day, ms);
        const QDate fromDate = QDate::fromJulianDay(day);
        // Local months differ from UTC ones by less than a month.
        firstShownMonth = fromDate.year() * 12 + fromDate.month() - 1;
    }
    // No end date: no bound.
    const qint64 endMs = subscription.endDate && subscription.endDate->isValid()
        ? subscription.endDate->toMSecsSinceEpoch()
        : std::numeric_limits<qint64>::max();

    struct Entry { qint64 day; qint64 appliedMs; qint64 value; };
    QList<Entry> history;
    for (const DebitDayEntry &entry : subscription.debitDayHistory) {
        qint64 day = 0, ms = 0;
        const qint64 applied = entry.appliedFrom.toMSecsSinceEpoch();
        zone.local(applied, day, ms);
        history.append({entry.appliedFrom.isValid() ? day : std::numeric_limits<qint64>::min(), applied, entry.day});
    }
    struct Moved { int month; qint64 replacementMs; const QDateTime *replacement; };
    QList<Moved> moved;
    for (const ExceptionalPaymentDate &exceptional : subscription.exceptionalDates) {
        if (!exceptional.periodStart.isValid())
            continue;
        qint64 day = 0, ms = 0;
        zone.local(exceptional.periodStart.toMSecsSinceEpoch(), day, ms);
        const QDate date = QDate::fromJulianDay(day);
        moved.append({date.year() * 12 + date.month(), exceptional.replacementDate.toMSecsSinceEpoch(),
                      &exceptional.replacementDate});
    }
    struct Pause { qint64 from; qint64 to; };
    QList<Pause> pauses;
    for (const RecurringPausePeriod &pause : subscription.pausePeriods)
        pauses.append({pause.startDate.toMSecsSinceEpoch(),
                       pause.endDate ? pause.endDate->toMSecsSinceEpoch() : std::numeric_limits<qint64>::max()});
    const int months = periodMonths(subscription.frequency);

    LocalInstant anchor;
    anchor.utcMs = startMs;
    zone.local(startMs, anchor.julianDay, anchor.msOfDay);
    bool first = true;
    do {
        const QDate anchorDate = QDate::fromJulianDay(anchor.julianDay);
        const int anchorMonth = anchorDate.year() * 12 + anchorDate.month();
        qint64 paymentMs = anchor.utcMs;
        const QDateTime *exact = nullptr;
        const auto found = std::find_if(moved.cbegin(), moved.cend(), [&](const Moved &m) { return m.month == anchorMonth; });
        if (found == moved.cend() && anchorMonth < firstShownMonth) {
            // Before the range: only the anchor's own steps matter.
        } else if (found != moved.cend()) {
            paymentMs = found->replacementMs;
            exact = found->replacement;
        } else if (subscription.debitDay) {
            const Entry *inForce = nullptr;
            for (const Entry &entry : history) {
                if (entry.day <= anchor.julianDay && (!inForce || inForce->appliedMs < entry.appliedMs))
                    inForce = &entry;
            }
            const qint64 debitDay = inForce ? inForce->value : *subscription.debitDay;
            const QDate day(anchorDate.year(), anchorDate.month(), int(std::min<qint64>(debitDay, anchorDate.daysInMonth())));
            if (day.isValid())
                paymentMs = localInstant(zone, day.toJulianDay(), 0).utcMs;
        }
        if (first && paymentMs < startMs) {
            paymentMs = startMs;
            exact = &start;
        }
        if (paymentMs > nowMs)
            changesAt(paymentMs);
        const bool ended = endMs < paymentMs;
        const bool paused = std::any_of(pauses.cbegin(), pauses.cend(),
                                        [&](const Pause &p) { return p.from <= paymentMs && paymentMs <= p.to; });
        if (paymentMs <= nowMs && startMs <= paymentMs && fromMs <= paymentMs && !ended && !paused)
            dates.append(exact ? exact->toUTC() : QDateTime::fromMSecsSinceEpoch(paymentMs, Qt::UTC));
        const std::optional<LocalInstant> following = followingAnchor(zone, anchor, months);
        if (!following)
            break;
        anchor = *following;
        first = false;
    } while (anchor.utcMs <= nowMs);
    if (anchor.utcMs > nowMs)
        changesAt(anchor.utcMs);
    return dates;
}

// The reference walk's dates from `fromMs` on.
QList<QDateTime> referencePaymentDates(const RecurringPurchase &subscription, qint64 fromMs, const QDateTime &now)
{
    QList<QDateTime> dates = referencePastPaymentDates(subscription, now);
    dates.removeIf([fromMs](const QDateTime &date) { return date.toMSecsSinceEpoch() < fromMs; });
    return dates;
}

qint64 earliestStart(const QList<RecurringPurchase> &subscriptions, qint64 fallback)
{
    qint64 earliest = fallback;
    for (const RecurringPurchase &subscription : subscriptions) {
        if (subscription.startDate.isValid())
            earliest = std::min(earliest, subscription.startDate.toMSecsSinceEpoch());
    }
    return earliest;
}

} // namespace

QList<QDateTime> pastPaymentDates(const RecurringPurchase &subscription, const QDateTime &now)
{
    return paymentDatesBetween(subscription, QDateTime(), now);
}

QList<QDateTime> paymentDatesBetween(const RecurringPurchase &subscription, const QDateTime &from, const QDateTime &to)
{
    const qint64 toMs = to.toMSecsSinceEpoch();
    const qint64 fromMs = from.isValid() ? from.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    const LocalZone zone(earliestStart({subscription}, toMs), toMs);
    return zone.isValid() ? zonedPaymentDates(subscription, fromMs, to, zone)
                          : referencePaymentDates(subscription, fromMs, to);
}

QDateTime walkStartFor(const RecurringPurchase &subscription, const QDateTime &from)
{
    const QDateTime &start = subscription.startDate;
    if (!from.isValid() || !start.isValid() || from <= start)
        return start;
    const qint64 startMs = start.toMSecsSinceEpoch();
    const qint64 fromMs = from.toMSecsSinceEpoch();
    // A few periods cost less to walk than the zone's reading.
    if (fromMs - startMs < 3 * 366 * msPerDay)
        return start;
    // The anchor it stops at may lie up to a year after `from`.
    const LocalZone &zone = zoneCovering(startMs, fromMs + 370 * msPerDay);
    if (!zone.isValid())
        return start;
    const auto monthOf = [&zone](qint64 ms) {
        qint64 day = 0, msOfDay = 0;
        zone.local(ms, day, msOfDay);
        const QDate date = QDate::fromJulianDay(day);
        return date.year() * 12 + date.month();
    };
    // Local months differ from UTC ones by less than a month.
    const int firstShownMonth = monthOf(fromMs) - 1;
    const int endMonth = subscription.endDate && subscription.endDate->isValid()
        ? monthOf(std::max(subscription.endDate->toMSecsSinceEpoch(), startMs))
        : std::numeric_limits<int>::max();
    QSet<int> movedMonths;
    for (const ExceptionalPaymentDate &exceptional : subscription.exceptionalDates) {
        if (exceptional.periodStart.isValid())
            movedMonths.insert(monthOf(exceptional.periodStart.toMSecsSinceEpoch()));
    }
    const int months = periodMonths(subscription.frequency);
    LocalInstant anchor;
    anchor.utcMs = startMs;
    zone.local(startMs, anchor.julianDay, anchor.msOfDay);
    while (true) {
        const QDate anchorDate = QDate::fromJulianDay(anchor.julianDay);
        const int anchorMonth = anchorDate.year() * 12 + anchorDate.month();
        if (anchorMonth >= firstShownMonth || anchorMonth >= endMonth || movedMonths.contains(anchorMonth))
            break;
        const std::optional<LocalInstant> following = followingAnchor(zone, anchor, months);
        if (!following)
            break;
        anchor = *following;
    }
    return anchor.utcMs == startMs ? start : QDateTime::fromMSecsSinceEpoch(anchor.utcMs, Qt::UTC);
}

QList<PeriodPayment> referencePeriodPayments(const RecurringPurchase &subscription, const QDateTime &from,
                                             qint64 until)
{
    QList<PeriodPayment> payments;
    QDateTime anchor = walkStartFor(subscription, from);
    const bool hasEnd = subscription.endDate.has_value();
    const qint64 end = hasEnd ? subscription.endDate->toMSecsSinceEpoch() : 0;
    while (anchor.isValid()) {
        const ExceptionalPaymentDate *exceptional = exceptionalDateForAnchor(subscription, anchor);
        const QDateTime payment = exceptional ? exceptional->replacementDate : paymentDateInMonth(subscription, anchor);
        const qint64 msecs = payment.toMSecsSinceEpoch();
        if (!payment.isValid() || (hasEnd && msecs > end))
            break;
        payments.append({msecs, exceptional != nullptr, isPaused(subscription, payment)});
        if (msecs > until)
            break;
        const QDateTime next = nextAnchor(subscription, anchor);
        // An anchor the calendar cannot move any further ends the walk.
        if (!(anchor < next))
            break;
        anchor = next;
    }
    return payments;
}

QList<PeriodPayment> periodPayments(const RecurringPurchase &subscription, const QDateTime &from, qint64 until)
{
    const QDateTime first = walkStartFor(subscription, from);
    if (!first.isValid())
        return {};
    // A bound the instants cannot stand for is left to the calendar's comparisons.
    for (const RecurringPausePeriod &pause : subscription.pausePeriods) {
        if (!pause.startDate.isValid() || (pause.endDate && !pause.endDate->isValid()))
            return referencePeriodPayments(subscription, from, until);
    }
    const qint64 firstMs = first.toMSecsSinceEpoch();
    // A payment lies in its anchor's month; the walk ends within a period after `until`.
    constexpr qint64 lead = 62 * msPerDay;
    constexpr qint64 trail = 800 * msPerDay;
    constexpr qint64 farthest = 400 * 366 * msPerDay;
    const qint64 lowest = firstMs - lead;
    const qint64 highest = std::max(firstMs, std::min(until, firstMs + farthest)) + trail;
    const LocalZone &zone = zoneCovering(lowest - lead, highest + trail);
    if (!zone.isValid())
        return referencePeriodPayments(subscription, from, until);

    // What each step reads, worked out once.
    QList<int> movedMonths;
    for (const ExceptionalPaymentDate &exceptional : subscription.exceptionalDates) {
        const QDate day = localDay(exceptional.periodStart);
        movedMonths.append(day.isValid() ? day.year() * 12 + day.month() : std::numeric_limits<int>::min());
    }
    QList<qint64> historyDays;
    for (const DebitDayEntry &entry : subscription.debitDayHistory)
        historyDays.append(localDay(entry.appliedFrom).toJulianDay());
    struct Pause { qint64 from; qint64 to; };
    QList<Pause> pauses;
    for (const RecurringPausePeriod &pause : subscription.pausePeriods)
        pauses.append({pause.startDate.toMSecsSinceEpoch(),
                       pause.endDate ? pause.endDate->toMSecsSinceEpoch() : std::numeric_limits<qint64>::max()});
    const bool hasEnd = subscription.endDate.has_value();
    const qint64 end = hasEnd ? subscription.endDate->toMSecsSinceEpoch() : 0;
    const int months = periodMonths(subscription.frequency);

    QList<PeriodPayment> payments;
    qint64 anchorMs = firstMs;
    // The anchor as the calendar holds it, when a step went through its conversions.
    std::optional<QDateTime> anchorTime = first;
    const auto anchorDateTime = [&]() -> QDateTime {
        return anchorTime ? *anchorTime : QDateTime::fromMSecsSinceEpoch(anchorMs, Qt::UTC);
    };
    while (true) {
        if (anchorMs < lowest || anchorMs > highest) {
            // Out of the zone's reading: one step as the calendar takes it.
            const QDateTime anchor = anchorDateTime();
            const ExceptionalPaymentDate *exceptional = exceptionalDateForAnchor(subscription, anchor);
            const QDateTime payment =
                exceptional ? exceptional->replacementDate : paymentDateInMonth(subscription, anchor);
            const qint64 msecs = payment.toMSecsSinceEpoch();
            if (!payment.isValid() || (hasEnd && msecs > end))
                break;
            payments.append({msecs, exceptional != nullptr, isPaused(subscription, payment)});
            if (msecs > until)
                break;
            const QDateTime next = nextAnchor(subscription, anchor);
            if (!(anchor < next))
                break;
            anchorMs = next.toMSecsSinceEpoch();
            anchorTime = next;
            continue;
        }
        // The local day as the C library gives it: whole seconds.
        qint64 dayJd = 0, msOfDay = 0;
        zone.local(anchorMs / 1000 * 1000, dayJd, msOfDay);
        const QDate anchorDay = QDate::fromJulianDay(dayJd);
        const int monthKey = anchorDay.year() * 12 + anchorDay.month();
        const qsizetype moved = movedMonths.indexOf(monthKey);
        qint64 paymentMs = anchorMs;
        if (moved >= 0) {
            const QDateTime &replacement = subscription.exceptionalDates.at(moved).replacementDate;
            if (!replacement.isValid())
                break;
            paymentMs = replacement.toMSecsSinceEpoch();
        } else if (subscription.debitDay) {
            const DebitDayEntry *inForce = nullptr;
            for (qsizetype i = 0; i < historyDays.size(); ++i) {
                const DebitDayEntry &entry = subscription.debitDayHistory.at(i);
                if (historyDays.at(i) <= dayJd && (!inForce || inForce->appliedFrom < entry.appliedFrom))
                    inForce = &entry;
            }
            const qint64 debitDay = inForce ? inForce->day : *subscription.debitDay;
            const qint64 length = anchorDay.daysInMonth() > 0 ? anchorDay.daysInMonth() : 28;
            const QDate payDay(anchorDay.year(), anchorDay.month(), int(std::min(debitDay, length)));
            if (payDay.isValid()) {
                if (const std::optional<qint64> midnight = zone.utcOf(payDay.toJulianDay(), 0)) {
                    paymentMs = *midnight;
                } else {
                    const QDateTime midnightTime(payDay, QTime(0, 0), Qt::LocalTime);
                    if (midnightTime.isValid())
                        paymentMs = midnightTime.toMSecsSinceEpoch();
                }
            }
        }
        if (hasEnd && paymentMs > end)
            break;
        const bool paused = std::any_of(pauses.cbegin(), pauses.cend(),
                                        [&](const Pause &p) { return p.from <= paymentMs && paymentMs <= p.to; });
        payments.append({paymentMs, moved >= 0, paused});
        if (paymentMs > until)
            break;
        // The next anchor: the same local time one period later.
        zone.local(anchorMs, dayJd, msOfDay);
        const QDate day = QDate::fromJulianDay(dayJd);
        const QDate nextDay = months == 12 ? day.addYears(1) : day.addMonths(months);
        if (!nextDay.isValid())
            break;
        if (const std::optional<qint64> next = zone.utcOf(nextDay.toJulianDay(), msOfDay)) {
            if (!(*next > anchorMs))
                break;
            anchorMs = *next;
            anchorTime.reset();
        } else {
            const QDateTime anchor = anchorDateTime();
            const QDateTime following = nextAnchor(subscription, anchor);
            if (!(anchor < following))
                break;
            anchorMs = following.toMSecsSinceEpoch();
            anchorTime = following;
        }
    }
    return payments;
}

namespace {

// The local year of each payment date, as the zone or the calendar gives it.
template<class Each>
void forEachPaymentYear(const RecurringPurchase &subscription, const QDateTime &now, const LocalZone &zone,
                        qint64 fromMs, Each each)
{
    const QList<QDateTime> dates = zone.isValid() ? zonedPaymentDates(subscription, fromMs, now, zone)
                                                  : referencePaymentDates(subscription, fromMs, now);
    for (const QDateTime &date : dates) {
        if (zone.isValid()) {
            qint64 day = 0, ms = 0;
            zone.local(date.toMSecsSinceEpoch(), day, ms);
            each(QDate::fromJulianDay(day).year());
        } else {
            each(localDay(date).year());
        }
    }
}

QList<int> newestFirst(const QSet<int> &years)
{
    QList<int> list(years.cbegin(), years.cend());
    std::sort(list.begin(), list.end(), std::greater<int>());
    return list;
}

} // namespace

QList<int> referencePaymentYears(const QList<RecurringPurchase> &subscriptions, const QDateTime &now)
{
    QSet<int> years;
    for (const RecurringPurchase &subscription : subscriptions) {
        for (const QDateTime &date : referencePastPaymentDates(subscription, now))
            years.insert(localDay(date).year());
    }
    return newestFirst(years);
}

QList<int> paymentYears(const QList<RecurringPurchase> &subscriptions, const QDateTime &now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const LocalZone zone(earliestStart(subscriptions, nowMs), nowMs);
    const int nowYear = localDay(now).year();
    QSet<int> years;
    for (const RecurringPurchase &subscription : subscriptions) {
        const QDateTime &start = subscription.startDate;
        if (!(subscription.amount > 0) || !start.isValid() || start > now)
            continue;
        // Its payments lie from its start to now or its end: nothing to add
        // when those years are all found.
        const QDateTime last = subscription.endDate && subscription.endDate->isValid() && *subscription.endDate < now
            ? *subscription.endDate
            : now;
        const int firstYear = localDay(start).year();
        const int lastYear = last < start ? firstYear : localDay(last).year();
        bool found = true;
        for (int year = firstYear; found && year <= std::min(lastYear, nowYear); ++year)
            found = years.contains(year);
        if (found)
            continue;
        // Without pauses and moved payments, one payment a period in the
        // period's month, the earliest never before the start: every year
        // from the first payment's to the last one's.
        if (zone.isValid() && subscription.pausePeriods.isEmpty() && subscription.exceptionalDates.isEmpty()
            && firstYear > 0) {
            const QList<QDateTime> first = zonedPaymentDates(subscription, std::numeric_limits<qint64>::min(),
                                                             std::min(now, start.addDays(400)), zone);
            const qint64 lastMs = last.toMSecsSinceEpoch();
            const QList<QDateTime> latest =
                zonedPaymentDates(subscription, lastMs - 400 * msPerDay, now, zone);
            if (!first.isEmpty() && !latest.isEmpty()) {
                const int from = localDay(first.first()).year();
                const int to = localDay(latest.last()).year();
                for (int year = from; year <= to; ++year)
                    years.insert(year);
                continue;
            }
        }
        forEachPaymentYear(subscription, now, zone, std::numeric_limits<qint64>::min(),
                           [&years](int year) { years.insert(year); });
    }
    return newestFirst(years);
}

QMap<int, qsizetype> paymentCountsByYear(const QList<RecurringPurchase> &subscriptions, const QDateTime &now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const LocalZone zone(earliestStart(subscriptions, nowMs), nowMs);
    QMap<int, qsizetype> counts;
    for (const RecurringPurchase &subscription : subscriptions)
        forEachPaymentYear(subscription, now, zone, std::numeric_limits<qint64>::min(),
                           [&counts](int year) { ++counts[year]; });
    return counts;
}

std::optional<QDateTime> nextGeneratedChange(const QList<RecurringPurchase> &subscriptions, const QDateTime &now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // The next anchor of a yearly subscription lies up to a year ahead.
    constexpr qint64 yearAhead = 370 * msPerDay;
    const LocalZone zone(earliestStart(subscriptions, nowMs), nowMs + yearAhead);
    std::optional<qint64> changeAt;
    for (const RecurringPurchase &subscription : subscriptions) {
        if (zone.isValid()) {
            // Only the last periods matter here.
            zonedPaymentDates(subscription, nowMs, now, zone, &changeAt);
            continue;
        }
        const NextPayment next = nextPayment(subscription, now);
        if (subscription.amount > 0 && next.date.isValid() && (!changeAt || next.date.toMSecsSinceEpoch() < *changeAt))
            changeAt = next.date.toMSecsSinceEpoch();
    }
    if (!changeAt)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*changeAt, Qt::UTC);
}

QList<QUuid> generatedEntryIDs(const QUuid &subscriptionID, const QList<QDateTime> &payments)
{
    QList<QUuid> ids;
    ids.reserve(payments.size());
    bool increasing = true;
    qint64 previous = 0;
    for (qsizetype i = 0; i < payments.size(); ++i) {
        const qint64 seconds = payments.at(i).toMSecsSinceEpoch() / 1000;
        increasing = increasing && (i == 0 || seconds > previous);
        previous = seconds;
        ids.append(generatedEntryID(subscriptionID, payments.at(i)));
    }
    if (increasing)
        return ids;
    // Two payments in one second (an exceptional date on a regular one): the
    // later ones get a name-based identifier of their second and rank, so
    // that each entry stays distinct and keeps its identity between calls.
    QSet<QUuid> used;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qint64 seconds = payments.at(i).toMSecsSinceEpoch() / 1000;
        for (int rank = 1; used.contains(ids[i]); ++rank)
            ids[i] = QUuid::createUuidV5(subscriptionID, QStringLiteral("%1#%2").arg(seconds).arg(rank));
        used.insert(ids[i]);
    }
    return ids;
}

QList<AccountingPurchaseItem> generatedEntries(const QList<RecurringPurchase> &subscriptions, const QDateTime &now,
                                               const QDateTime &from)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 fromMs = from.isValid() ? from.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    // One reading of the zone for every subscription.
    const LocalZone zone(earliestStart(subscriptions, nowMs), nowMs);
    QList<QList<QDateTime>> payments;
    payments.reserve(subscriptions.size());
    qsizetype total = 0;
    for (const RecurringPurchase &subscription : subscriptions) {
        payments.append(zone.isValid() ? zonedPaymentDates(subscription, fromMs, now, zone)
                                       : referencePaymentDates(subscription, fromMs, now));
        total += payments.last().size();
    }
    QList<AccountingPurchaseItem> entries;
    entries.reserve(total);
    for (qsizetype s = 0; s < subscriptions.size(); ++s) {
        const RecurringPurchase &subscription = subscriptions.at(s);
        const QList<QDateTime> &dates = payments.at(s);
        const QList<QUuid> ids = generatedEntryIDs(subscription.id, dates);
        for (qsizetype i = 0; i < dates.size(); ++i) {
            AccountingPurchaseItem &entry = entries.emplace_back();
            entry.id = ids.at(i);
            entry.customProductName = subscription.name;
            entry.priceTTC = subscription.amount;
            entry.purchaseDate = dates.at(i);
            entry.isRecurringEntry = true;
            entry.recurringPurchaseID = subscription.id;
        }
    }
    return entries;
}

ExceptionalDateCheck checkExceptionalPaymentDate(const QList<RecurringPausePeriod> &pauses,
                                                 const QList<ExceptionalPaymentDate> &exceptionalDates,
                                                 const QDateTime &replacementDate)
{
    ExceptionalDateCheck check;
    const QDate day = localDay(replacementDate);
    const QDateTime firstOfMonth(QDate(day.year(), day.month(), 1), QTime(0, 0), Qt::LocalTime);
    check.periodStart = firstOfMonth.isValid() ? firstOfMonth.toUTC() : replacementDate;

    for (const RecurringPausePeriod &pause : pauses) {
        if (!pauseContains(pause, replacementDate))
            continue;
        const QString end = pause.endDate ? FrenchFormat::mediumDate(*pause.endDate) : QStringLiteral("en cours");
        check.conflictMessage = QStringLiteral("La date choisie est incluse dans une période de pause (")
            + FrenchFormat::mediumDate(pause.startDate) + QStringLiteral(" → ") + end
            + QStringLiteral("). Choisissez une date hors des pauses.");
        return check;
    }
    for (const ExceptionalPaymentDate &existing : exceptionalDates) {
        if (sameMonth(existing.periodStart, check.periodStart)) {
            check.conflictMessage = QStringLiteral("Il existe déjà une date exceptionnelle pour ")
                + FrenchFormat::monthYear(check.periodStart) + QStringLiteral(". Supprimez-la d'abord.");
            return check;
        }
    }
    return check;
}

ExceptionalDateCheck addExceptionalPaymentDate(const QList<RecurringPausePeriod> &pauses,
                                               QList<ExceptionalPaymentDate> &exceptionalDates,
                                               const QDateTime &replacementDate)
{
    ExceptionalDateCheck check = checkExceptionalPaymentDate(pauses, exceptionalDates, replacementDate);
    if (check.accepted())
        exceptionalDates.append(ExceptionalPaymentDate{QUuid::createUuid(), check.periodStart, replacementDate});
    return check;
}

} // namespace SubscriptionDates
