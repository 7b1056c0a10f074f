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
#include <map>
#include <memory>
#include <vector>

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

NextPayment referenceNextPayment(const RecurringPurchase &subscription, const QDateTime &now)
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
    return generatedEntryID(subscriptionID, paymentDate.toMSecsSinceEpoch());
}

QUuid generatedEntryID(const QUuid &subscriptionID, qint64 paymentMs)
{
    // The identifier's first eight bytes are its three first fields.
    // Whole seconds, truncated toward zero.
    const quint64 seconds = quint64(paymentMs / 1000);
    return QUuid(subscriptionID.data1, subscriptionID.data2, subscriptionID.data3, uchar(seconds >> 56),
                 uchar(seconds >> 48), uchar(seconds >> 40), uchar(seconds >> 32), uchar(seconds >> 24),
                 uchar(seconds >> 16), uchar(seconds >> 8), uchar(seconds));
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

// Gregorian dates of Julian days worked out by integers, for the years 1 to
// 9999 (where QDate counts years the same way); absent outside them, where
// the callers ask QDate.
struct Civil
{
    int year;
    int month;
    int day;
};

std::optional<Civil> civilOf(qint64 julianDay)
{
    const qint64 z = julianDay - epochDay + 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const qint64 year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    if (year < 1 || year > 9999)
        return std::nullopt;
    return Civil{int(year), month, day};
}

qint64 julianDayOf(int year, int month, int day)
{
    const qint64 y = year - (month <= 2 ? 1 : 0);
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + epochDay;
}

int daysInMonthOf(int year, int month)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
        return 29;
    return lengths[month - 1];
}

// year × 12 + month of a Julian day.
int monthKeyOf(qint64 julianDay)
{
    if (const std::optional<Civil> civil = civilOf(julianDay))
        return civil->year * 12 + civil->month;
    const QDate date = QDate::fromJulianDay(julianDay);
    return date.year() * 12 + date.month();
}

// QDate::addMonths: the same day, brought back to the new month's last day.
std::optional<qint64> addMonthsTo(qint64 julianDay, int months)
{
    const std::optional<Civil> civil = civilOf(julianDay);
    const qint64 total = civil ? qint64(civil->year) * 12 + (civil->month - 1) + months : 0;
    if (!civil || total < 12 || total >= 12 * 10000) {
        const QDate moved = QDate::fromJulianDay(julianDay).addMonths(months);
        return moved.isValid() ? std::optional<qint64>(moved.toJulianDay()) : std::nullopt;
    }
    const int year = int(total / 12);
    const int month = int(total % 12) + 1;
    return julianDayOf(year, month, std::min(civil->day, daysInMonthOf(year, month)));
}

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
        // Local time takes the changes before 1970 within a few seconds of
        // the zone's instants, not always at them: checked an hour around.
        for (qsizetype i = 0; m_valid && i < m_changes.size(); ++i) {
            const qint64 at = m_changes.at(i);
            const qint64 around = at < 0 ? 3600000 : 0;
            m_valid = agrees(at + around) && agrees(at - 1 - around);
        }
        // Every fortnight from a year before the first change to a year after
        // the last; outside, where the offset stays, at 64 instants of each
        // side (a session from elsewhere may ask from the year 1).
        const qint64 busyFrom = m_changes.isEmpty() ? last : std::max(first, m_changes.first() - 366 * msPerDay);
        const qint64 busyTo = m_changes.isEmpty() ? last : std::min(last, m_changes.last() + 366 * msPerDay);
        const auto sparsely = [&](qint64 from, qint64 to) {
            const qint64 step = std::max<qint64>(14 * msPerDay, (to - from) / 64);
            for (qint64 ms = from; m_valid && ms < to; ms += step)
                m_valid = agrees(ms);
        };
        sparsely(first, busyFrom);
        for (qint64 ms = busyFrom; m_valid && ms < busyTo; ms += 14 * msPerDay)
            m_valid = agrees(ms);
        sparsely(busyTo, last);
        // The local times each change skips.
        for (qsizetype i = 0; i < m_changes.size(); ++i) {
            const int before = i == 0 ? m_initialOffset : m_offsets.at(i - 1);
            const int after = m_offsets.at(i);
            if (after > before)
                m_gaps.append(Gap{m_changes.at(i) + qint64(before) * 1000, m_changes.at(i) + qint64(after) * 1000});
        }
    }

    // The local times (milliseconds since 1970 in local time) that a change
    // of offset skips, in order.
    struct Gap
    {
        qint64 from;
        qint64 to; // excluded
    };
    const QList<Gap> &gaps() const { return m_gaps; }

    bool isValid() const { return m_valid; }
    // The instants the offset changes at, in order.
    const QList<qint64> &changes() const { return m_changes; }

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
    QList<Gap> m_gaps;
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

// The system zone's identifier, read again when TZ changes and at most once
// a second otherwise (a list of cards asks for it thousands of times).
QByteArray systemZoneId()
{
    struct Kept
    {
        QByteArray tz;
        QByteArray id;
        qint64 readAt = std::numeric_limits<qint64>::min();
    };
    thread_local Kept kept;
    const QByteArray tz = qgetenv("TZ");
    const qint64 at = QDateTime::currentMSecsSinceEpoch();
    if (tz != kept.tz || at < kept.readAt || at - kept.readAt > 1000) {
        kept.id = QTimeZone::systemTimeZoneId();
        kept.tz = tz;
        kept.readAt = at;
    }
    return kept.id;
}

// A reading of the zone covering the range, kept for the next calls of the
// thread (a list of cards asks once per subscription) while the zone's
// identifier stays the same.
// Held by whoever reads it: a later call may keep a wider one instead.
std::shared_ptr<const LocalZone> zoneCovering(qint64 fromMs, qint64 toMs)
{
    struct Kept
    {
        QByteArray id;
        qint64 from = 0;
        qint64 to = 0;
        std::shared_ptr<const LocalZone> zone;
    };
    thread_local Kept kept;
    const QByteArray id = systemZoneId();
    if (kept.zone && kept.id == id && kept.from <= fromMs && toMs <= kept.to)
        return kept.zone;
    // Widened to what was kept before and by a few years, so that the next
    // subscriptions find it.
    const bool same = kept.zone && kept.id == id;
    constexpr qint64 spare = 3 * 366 * msPerDay;
    const qint64 from = (same ? std::min(fromMs, kept.from) : fromMs) - spare;
    const qint64 to = (same ? std::max(toMs, kept.to) : toMs) + spare;
    kept.zone = std::make_shared<const LocalZone>(from, to);
    kept.id = id;
    kept.from = from;
    kept.to = to;
    return kept.zone;
}

int periodMonths(RecurringFrequency frequency)
{
    return frequency == RecurringFrequency::monthly ? 1 : frequency == RecurringFrequency::quarterly ? 3 : 12;
}

// The next anchor as nextAnchor places it, for an anchor near a change of
// offset: the calendar moves the month on from the anchor's local time and
// settles a repeated or skipped hour from the anchor's own summer or winter
// time. Absent where it cannot move any further.
std::optional<LocalInstant> calendarStep(const LocalZone &zone, const LocalInstant &anchor, int months)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(anchor.utcMs, Qt::UTC).toLocalTime();
    const QDateTime next = months == 12 ? local.addYears(1) : local.addMonths(months);
    if (!next.isValid())
        return std::nullopt;
    LocalInstant result;
    result.utcMs = next.toMSecsSinceEpoch();
    zone.local(result.utcMs, result.julianDay, result.msOfDay);
    return result;
}

// The next period's anchor, as nextAnchor places it; absent where the
// calendar cannot move any further.
std::optional<LocalInstant> followingAnchor(const LocalZone &zone, const LocalInstant &anchor, int months)
{
    const std::optional<qint64> nextDay = addMonthsTo(anchor.julianDay, months);
    if (!nextDay)
        return std::nullopt;
    std::optional<LocalInstant> following;
    if (const std::optional<qint64> utc = zone.utcOf(*nextDay, anchor.msOfDay))
        following = LocalInstant{*nextDay, anchor.msOfDay, *utc};
    else
        following = calendarStep(zone, anchor, months);
    if (!following || !(anchor.utcMs < following->utcMs))
        return std::nullopt;
    return following;
}

// The days of the anchors from one on, `months` apart: the same day, brought
// back to the shorter months met. Once at 28 or below it stays.
class AnchorDays
{
public:
    AnchorDays(const Civil &base, int months, qint64 steps)
        : m_base(base.year * 12 + base.month)
        , m_months(months)
    {
        int day = base.day;
        m_days.push_back(day);
        for (qint64 i = 1; day > 28 && i <= steps; ++i) {
            const qint64 key = m_base + i * months - 1;
            day = std::min(day, daysInMonthOf(int(key / 12), int(key % 12) + 1));
            m_days.push_back(day);
        }
    }
    int dayAt(qint64 step) const { return step < qint64(m_days.size()) ? m_days[size_t(step)] : m_days.back(); }
    // year × 12 + month of the anchor after `step` steps.
    qint64 monthAt(qint64 step) const { return m_base + step * m_months; }
    qint64 julianDayAt(qint64 step) const
    {
        const qint64 key = monthAt(step) - 1;
        return julianDayOf(int(key / 12), int(key % 12) + 1, dayAt(step));
    }
    Civil civilAt(qint64 step) const
    {
        const qint64 key = monthAt(step) - 1;
        return Civil{int(key / 12), int(key % 12) + 1, dayAt(step)};
    }

private:
    qint64 m_base;
    int m_months;
    std::vector<int> m_days;
};

// Moves `anchor` on, by arithmetic on the period count, towards the anchor
// the walk reaches at the first month from `limit` on or at a month of
// `stops`, as the steps of the walk (followingAnchor) would place it: each
// step moves the month on and keeps the time, the day brought back to the
// shorter months met. The arithmetic stands in for the steps that place
// their anchor without the calendar; the one step near a change of offset
// that would not (a time the change skips, or the stop itself) is taken as
// the walk takes it, and the arithmetic goes on from there. Stops short
// where the integer dates end.
void jumpTowards(const LocalZone &zone, LocalInstant &anchor, std::optional<Civil> &civil, int months, int limit,
                 const QSet<int> &stops)
{
    const QList<LocalZone::Gap> &gaps = zone.gaps();
    while (civil) {
        const int base = civil->year * 12 + civil->month;
        qint64 steps = limit > base ? (qint64(limit) - base + months - 1) / months : 0;
        for (const int stop : stops) {
            if (stop >= base && (stop - base) % months == 0)
                steps = std::min<qint64>(steps, (stop - base) / months);
        }
        if (steps < 1 || base + steps * months > 9999 * 12 + 12)
            return;
        const AnchorDays days(*civil, months, steps);
        const qint64 time = anchor.msOfDay;
        // The first step on the way whose time of day a change skips.
        qint64 skipped = steps + 1;
        const qint64 localNow = (anchor.julianDay - epochDay) * msPerDay + time;
        const qint64 localStop = (days.julianDayAt(steps) - epochDay) * msPerDay + time;
        auto gap = std::upper_bound(gaps.cbegin(), gaps.cend(), localNow,
                                    [](qint64 ms, const LocalZone::Gap &g) { return ms < g.to; });
        for (; skipped > steps && gap != gaps.cend() && gap->from <= localStop; ++gap) {
            // The days (since 1970) whose anchor time lies in the skipped stretch.
            const qint64 after = gap->from - time;
            const qint64 firstDay = after / msPerDay + (after % msPerDay > 0 ? 1 : 0);
            for (qint64 d = firstDay; skipped > steps && d * msPerDay + time < gap->to; ++d) {
                const qint64 julianDay = d + epochDay;
                const int key = monthKeyOf(julianDay);
                if (key <= base || (key - base) % months != 0 || (key - base) / months > steps)
                    continue;
                const qint64 step = (key - base) / months;
                if (days.julianDayAt(step) == julianDay)
                    skipped = step;
            }
        }
        // The last anchor before it, or the stop, placed without the calendar
        // (an anchor next to a change is left to the step).
        qint64 target = std::min(steps, skipped - 1);
        std::optional<qint64> utc;
        for (; target >= 1 && !(utc = zone.utcOf(days.julianDayAt(target), time)); --target) {
        }
        if (target >= 1) {
            if (!(anchor.utcMs < *utc))
                return;
            anchor = LocalInstant{days.julianDayAt(target), time, *utc};
            civil = days.civilAt(target);
            if (target == steps)
                return;
        }
        // The step the arithmetic does not stand in for, as the walk takes it.
        const std::optional<LocalInstant> following = followingAnchor(zone, anchor, months);
        if (!following)
            return;
        anchor = *following;
        civil = civilOf(anchor.julianDay);
    }
}

// The payments of the walk from `fromMs` to `now`. A period whose payment
// falls in its own month and whose month ends before the one preceding
// `fromMs` is stepped over without placing its payment. `changeAt`, when
// given, receives the earliest instant after `now` at which the list grows:
// an anchor passing or a payment of a passed anchor falling due.
// Each payment goes to `visit.payment`; a visitor that takes runs is given
// instead, through `visit.run`, the long stretches where each period pays
// once in its own month (none moved, paused or ended there, none after
// now), as the first month and the number of periods.
template<class Visitor>
void walkPayments(const RecurringPurchase &subscription, qint64 fromMs, const QDateTime &now, const LocalZone &zone,
                  Visitor &visit, std::optional<qint64> *changeAt = nullptr)
{
    const QDateTime &start = subscription.startDate;
    if (!(subscription.amount > 0) || !start.isValid())
        return;
    const qint64 startMs = start.toMSecsSinceEpoch();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const auto changesAt = [changeAt](qint64 ms) {
        if (changeAt && (!*changeAt || ms < **changeAt))
            *changeAt = ms;
    };
    if (start > now) {
        changesAt(startMs);
        return;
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
    bool first = true;
    // The periods well before the range are stepped over at once: their
    // payments fall in their own months, before the range and before now.
    if (fromMs > startMs) {
        const QDateTime skipped = walkStartFor(subscription, QDateTime::fromMSecsSinceEpoch(fromMs, Qt::UTC));
        if (skipped.isValid() && skipped.toMSecsSinceEpoch() > startMs) {
            anchor.utcMs = skipped.toMSecsSinceEpoch();
            first = false;
            if (anchor.utcMs > nowMs) {
                changesAt(anchor.utcMs);
                return;
            }
        }
    }
    zone.local(anchor.utcMs, anchor.julianDay, anchor.msOfDay);
    // The months from which a payment is to be placed on its own: now's, the
    // end date's, those of the pauses' bounds and of the moved payments.
    const auto monthOfInstant = [&zone](qint64 ms) {
        qint64 day = 0, msOfDay = 0;
        zone.local(ms, day, msOfDay);
        return monthKeyOf(day);
    };
    std::vector<int> eventMonths;
    int endMonth = std::numeric_limits<int>::max();
    if constexpr (Visitor::takesRuns) {
        eventMonths.push_back(monthOfInstant(nowMs));
        if (endMs != std::numeric_limits<qint64>::max()) {
            endMonth = monthOfInstant(endMs);
            eventMonths.push_back(endMonth);
        }
        for (const Pause &pause : std::as_const(pauses)) {
            eventMonths.push_back(monthOfInstant(pause.from));
            if (pause.to != std::numeric_limits<qint64>::max())
                eventMonths.push_back(monthOfInstant(pause.to));
        }
        for (const Moved &m : std::as_const(moved))
            eventMonths.push_back(m.month);
        std::sort(eventMonths.begin(), eventMonths.end());
    }
    do {
        const std::optional<Civil> civil = civilOf(anchor.julianDay);
        const QDate anchorDate = civil ? QDate() : QDate::fromJulianDay(anchor.julianDay);
        const int anchorYear = civil ? civil->year : anchorDate.year();
        const int anchorMonthOfYear = civil ? civil->month : anchorDate.month();
        const int anchorMonth = anchorYear * 12 + anchorMonthOfYear;
        if constexpr (Visitor::takesRuns) {
            // Up to the next month where something else happens, each period
            // pays once in its month, all of them paused or none.
            const auto next = std::lower_bound(eventMonths.cbegin(), eventMonths.cend(), anchorMonth);
            if (civil && !first && anchorMonth >= firstShownMonth && next != eventMonths.cend()
                && *next > anchorMonth + months) {
                const qint64 count = (qint64(*next) - anchorMonth + months - 1) / months;
                LocalInstant reached = anchor;
                std::optional<Civil> reachedDate = civil;
                jumpTowards(zone, reached, reachedDate, months, *next, {});
                if (reachedDate && reachedDate->year * 12 + reachedDate->month == anchorMonth + count * months) {
                    const bool paused = std::any_of(pauses.cbegin(), pauses.cend(), [&](const Pause &p) {
                        return monthOfInstant(p.from) < anchorMonth
                               && (p.to == std::numeric_limits<qint64>::max() || anchorMonth < monthOfInstant(p.to));
                    });
                    // After the end date's month every period's payment comes too late.
                    if (!paused && anchorMonth < endMonth)
                        visit.run(anchorMonth, count, months);
                    anchor = reached;
                    continue;
                }
            }
        }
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
            const int length = civil ? daysInMonthOf(anchorYear, anchorMonthOfYear) : anchorDate.daysInMonth();
            const int dayOfMonth = int(std::min<qint64>(debitDay, length));
            if (civil && dayOfMonth >= 1) {
                paymentMs = localInstant(zone, julianDayOf(anchorYear, anchorMonthOfYear, dayOfMonth), 0).utcMs;
            } else if (!civil) {
                const QDate day(anchorYear, anchorMonthOfYear, dayOfMonth);
                if (day.isValid())
                    paymentMs = localInstant(zone, day.toJulianDay(), 0).utcMs;
            }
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
            visit.payment(paymentMs, exact);
        const std::optional<LocalInstant> following = followingAnchor(zone, anchor, months);
        if (!following)
            break;
        anchor = *following;
        first = false;
    } while (anchor.utcMs <= nowMs);
    if (anchor.utcMs > nowMs)
        changesAt(anchor.utcMs);
}

// The payment dates, in order.
struct PaymentList
{
    static constexpr bool takesRuns = false;
    QList<QDateTime> dates;
    void payment(qint64 ms, const QDateTime *exact)
    {
        dates.append(exact ? exact->toUTC() : QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
    }
    void run(int, qint64, int) {}
};

QList<QDateTime> zonedPaymentDates(const RecurringPurchase &subscription, qint64 fromMs, const QDateTime &now,
                                   const LocalZone &zone, std::optional<qint64> *changeAt = nullptr)
{
    PaymentList list;
    walkPayments(subscription, fromMs, now, zone, list, changeAt);
    return list.dates;
}

// The local year of a month key (year × 12 + month).
int yearOfMonth(qint64 key)
{
    return int((key - 1) / 12);
}

// How many payments fall in each local year.
struct YearCounts
{
    static constexpr bool takesRuns = true;
    explicit YearCounts(const LocalZone &localZone)
        : zone(localZone)
    {
    }
    const LocalZone &zone;
    // The years of the stretches, added up at the end.
    std::vector<qint64> perYearFrom = std::vector<qint64>(10002, 0);
    std::map<int, qint64> counts;

    void payment(qint64 ms, const QDateTime *)
    {
        qint64 day = 0, msOfDay = 0;
        zone.local(ms, day, msOfDay);
        ++counts[QDate::fromJulianDay(day).year()];
    }
    void run(int firstMonth, qint64 periods, int months)
    {
        const qint64 lastMonth = firstMonth + (periods - 1) * months;
        const int firstYear = yearOfMonth(firstMonth);
        const int lastYear = yearOfMonth(lastMonth);
        if (firstYear == lastYear) {
            counts[firstYear] += periods;
            return;
        }
        const qint64 inFirst = (qint64(firstYear) * 12 + 12 - firstMonth) / months + 1;
        const qint64 beforeLast = (qint64(lastYear) * 12 + 1 - firstMonth + months - 1) / months;
        counts[firstYear] += inFirst;
        counts[lastYear] += periods - beforeLast;
        // Each whole year between holds twelve months: 12 / months periods.
        if (lastYear > firstYear + 1) {
            perYearFrom[size_t(firstYear + 1)] += 12 / months;
            perYearFrom[size_t(lastYear)] -= 12 / months;
        }
    }
    void addTo(QMap<int, qsizetype> &result) const
    {
        qint64 running = 0;
        auto point = counts.cbegin();
        for (int year = 1; year <= 10000; ++year) {
            running += perYearFrom[size_t(year)];
            for (; point != counts.cend() && point->first < year; ++point) {
                if (point->second > 0)
                    result[point->first] += qsizetype(point->second);
            }
            qint64 count = running;
            if (point != counts.cend() && point->first == year) {
                count += point->second;
                ++point;
            }
            if (count > 0 && year <= 9999)
                result[year] += qsizetype(count);
        }
        for (; point != counts.cend(); ++point) {
            if (point->second > 0)
                result[point->first] += qsizetype(point->second);
        }
    }
};

// Years as ranges, from the first to the last (both included).
class YearRanges
{
public:
    void add(int from, int to)
    {
        // Merged with the ranges it meets or touches.
        auto at = m_ranges.upper_bound(from);
        if (at != m_ranges.begin() && std::prev(at)->second >= from - 1)
            --at;
        while (at != m_ranges.end() && at->first <= to + 1) {
            from = std::min(from, at->first);
            to = std::max(to, at->second);
            at = m_ranges.erase(at);
        }
        m_ranges.emplace(from, to);
    }
    bool covers(int from, int to) const
    {
        auto at = m_ranges.upper_bound(from);
        if (at == m_ranges.begin())
            return false;
        --at;
        return at->first <= from && to <= at->second;
    }
    QList<int> newestFirst() const
    {
        QList<int> years;
        for (auto range = m_ranges.crbegin(); range != m_ranges.crend(); ++range) {
            for (int year = range->second; year >= range->first; --year)
                years.append(year);
        }
        return years;
    }

private:
    std::map<int, int> m_ranges;
};

// The years in which payments fall.
struct PaidYears
{
    static constexpr bool takesRuns = true;
    const LocalZone &zone;
    YearRanges &years;
    void payment(qint64 ms, const QDateTime *)
    {
        qint64 day = 0, msOfDay = 0;
        zone.local(ms, day, msOfDay);
        const int year = QDate::fromJulianDay(day).year();
        years.add(year, year);
    }
    void run(int firstMonth, qint64 periods, int months)
    {
        years.add(yearOfMonth(firstMonth), yearOfMonth(firstMonth + (periods - 1) * months));
    }
};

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

QList<QDateTime> paymentDatesBetween(const RecurringPurchase &subscription, const QDateTime &from, const QDateTime &asked)
{
    // In UTC: compared without the C library.
    const QDateTime to = asked.toUTC();
    const qint64 toMs = to.toMSecsSinceEpoch();
    const qint64 fromMs = from.isValid() ? from.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    const std::shared_ptr<const LocalZone> kept = zoneCovering(earliestStart({subscription}, toMs), toMs);
    const LocalZone &zone = *kept;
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
    const std::shared_ptr<const LocalZone> kept = zoneCovering(startMs, fromMs + 370 * msPerDay);
    const LocalZone &zone = *kept;
    if (!zone.isValid())
        return start;
    const auto monthOf = [&zone](qint64 ms) {
        qint64 day = 0, msOfDay = 0;
        zone.local(ms, day, msOfDay);
        return monthKeyOf(day);
    };
    // Local months differ from UTC ones by less than a month. The periods
    // after the end date pay nothing in the range but what an exceptional
    // date moves, which stops the walk below.
    const int firstShownMonth = monthOf(fromMs) - 1;
    // The months whose exceptional date may pay from `from` on: the walk
    // places those; one paid before `from` is stepped over with the rest.
    QSet<int> movedMonths;
    QSet<int> monthsSeen;
    for (const ExceptionalPaymentDate &exceptional : subscription.exceptionalDates) {
        if (!exceptional.periodStart.isValid())
            continue;
        const int month = monthOf(exceptional.periodStart.toMSecsSinceEpoch());
        // The first date of a month is the one its period takes.
        if (monthsSeen.contains(month))
            continue;
        monthsSeen.insert(month);
        if (!exceptional.replacementDate.isValid() || exceptional.replacementDate >= from)
            movedMonths.insert(month);
    }
    const int months = periodMonths(subscription.frequency);
    LocalInstant anchor;
    anchor.utcMs = startMs;
    zone.local(startMs, anchor.julianDay, anchor.msOfDay);
    // The anchor's date carried from step to step.
    std::optional<Civil> civil = civilOf(anchor.julianDay);
    if (civil)
        jumpTowards(zone, anchor, civil, months, firstShownMonth, movedMonths);
    while (true) {
        const int anchorMonth = civil ? civil->year * 12 + civil->month : monthKeyOf(anchor.julianDay);
        if (anchorMonth >= firstShownMonth || movedMonths.contains(anchorMonth))
            break;
        if (civil) {
            const int total = civil->year * 12 + civil->month - 1 + months;
            const int year = total / 12;
            const int month = total % 12 + 1;
            if (year <= 9999) {
                const int day = std::min(civil->day, daysInMonthOf(year, month));
                const qint64 julianDay = julianDayOf(year, month, day);
                if (const std::optional<qint64> utc = zone.utcOf(julianDay, anchor.msOfDay)) {
                    if (!(anchor.utcMs < *utc))
                        break;
                    anchor = LocalInstant{julianDay, anchor.msOfDay, *utc};
                    civil = Civil{year, month, day};
                    continue;
                }
            }
        }
        const std::optional<LocalInstant> following = followingAnchor(zone, anchor, months);
        if (!following)
            break;
        anchor = *following;
        civil = civilOf(anchor.julianDay);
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

namespace {

// A walk through a subscription's periods from a given anchor, worked out on
// the zone's offset changes; a step out of the zone's reading, or near one of
// its changes, goes through the calendar's own conversions.
class PeriodWalk
{
public:
    PeriodWalk(const RecurringPurchase &subscription, const QDateTime &first, qint64 reach)
        : m_subscription(subscription)
        , m_anchorMs(first.toMSecsSinceEpoch())
        , m_anchorTime(first)
    {
        // A bound the instants cannot stand for is left to the calendar's comparisons.
        for (const RecurringPausePeriod &pause : subscription.pausePeriods) {
            if (!pause.startDate.isValid() || (pause.endDate && !pause.endDate->isValid()))
                return;
        }
        // A payment lies in its anchor's month; a walk ends within a period after `reach`.
        constexpr qint64 lead = 62 * msPerDay;
        constexpr qint64 trail = 800 * msPerDay;
        constexpr qint64 farthest = 400 * 366 * msPerDay;
        m_lowest = m_anchorMs - lead;
        m_highest = std::max(m_anchorMs, std::min(reach, m_anchorMs + farthest)) + trail;
        m_zone = zoneCovering(m_lowest - lead, m_highest + trail);
        if (!m_zone->isValid())
            return;
        for (const ExceptionalPaymentDate &exceptional : subscription.exceptionalDates) {
            const QDate day = localDay(exceptional.periodStart);
            m_movedMonths.append(day.isValid() ? day.year() * 12 + day.month() : std::numeric_limits<int>::min());
        }
        for (const DebitDayEntry &entry : subscription.debitDayHistory)
            m_historyDays.append(localDay(entry.appliedFrom).toJulianDay());
        for (const RecurringPausePeriod &pause : subscription.pausePeriods)
            m_pauses.append({pause.startDate.toMSecsSinceEpoch(),
                             pause.endDate ? pause.endDate->toMSecsSinceEpoch() : std::numeric_limits<qint64>::max()});
        m_months = periodMonths(subscription.frequency);
        m_valid = true;
    }

    // False: the caller walks the calendar's way.
    bool isValid() const { return m_valid; }
    qint64 anchorMs() const { return m_anchorMs; }
    QDateTime anchor() const { return m_anchorTime ? *m_anchorTime : QDateTime::fromMSecsSinceEpoch(m_anchorMs, Qt::UTC); }

    struct Payment
    {
        qint64 msecs = 0;
        const ExceptionalPaymentDate *exceptional = nullptr;
    };
    // The payment of the anchor's period: its exceptional date's, else the
    // regular one. An exceptional date without a valid instant gives none.
    std::optional<Payment> payment() const
    {
        if (!inReach()) {
            const QDateTime at = anchor();
            const ExceptionalPaymentDate *exceptional = exceptionalDateForAnchor(m_subscription, at);
            const QDateTime date = exceptional ? exceptional->replacementDate : paymentDateInMonth(m_subscription, at);
            if (!date.isValid())
                return std::nullopt;
            return Payment{date.toMSecsSinceEpoch(), exceptional};
        }
        // The local day as the C library gives it: whole seconds.
        qint64 dayJd = 0, msOfDay = 0;
        m_zone->local(m_anchorMs / 1000 * 1000, dayJd, msOfDay);
        const std::optional<Civil> civil = civilOf(dayJd);
        const QDate anchorDay = civil ? QDate() : QDate::fromJulianDay(dayJd);
        const int anchorYear = civil ? civil->year : anchorDay.year();
        const int anchorMonth = civil ? civil->month : anchorDay.month();
        const qsizetype moved = m_movedMonths.indexOf(anchorYear * 12 + anchorMonth);
        if (moved >= 0) {
            const ExceptionalPaymentDate &exceptional = m_subscription.exceptionalDates.at(moved);
            if (!exceptional.replacementDate.isValid())
                return std::nullopt;
            return Payment{exceptional.replacementDate.toMSecsSinceEpoch(), &exceptional};
        }
        if (!m_subscription.debitDay)
            return Payment{m_anchorMs, nullptr};
        const DebitDayEntry *inForce = nullptr;
        for (qsizetype i = 0; i < m_historyDays.size(); ++i) {
            const DebitDayEntry &entry = m_subscription.debitDayHistory.at(i);
            if (m_historyDays.at(i) <= dayJd && (!inForce || inForce->appliedFrom < entry.appliedFrom))
                inForce = &entry;
        }
        const qint64 debitDay = inForce ? inForce->day : *m_subscription.debitDay;
        const int days = civil ? daysInMonthOf(anchorYear, anchorMonth) : anchorDay.daysInMonth();
        const qint64 length = days > 0 ? days : 28;
        const int dayOfMonth = int(std::min(debitDay, length));
        if (civil && dayOfMonth >= 1 && dayOfMonth <= days) {
            if (const std::optional<qint64> midnight = m_zone->utcOf(julianDayOf(anchorYear, anchorMonth, dayOfMonth), 0))
                return Payment{*midnight, nullptr};
        }
        const QDate payDay(anchorYear, anchorMonth, dayOfMonth);
        if (!payDay.isValid())
            return Payment{m_anchorMs, nullptr};
        if (const std::optional<qint64> midnight = m_zone->utcOf(payDay.toJulianDay(), 0))
            return Payment{*midnight, nullptr};
        const QDateTime midnight(payDay, QTime(0, 0), Qt::LocalTime);
        return Payment{midnight.isValid() ? midnight.toMSecsSinceEpoch() : m_anchorMs, nullptr};
    }

    bool paused(qint64 msecs) const
    {
        if (!inReach())
            return isPaused(m_subscription, QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
        return std::any_of(m_pauses.cbegin(), m_pauses.cend(),
                           [msecs](const Pause &p) { return p.from <= msecs && msecs <= p.to; });
    }

    // The next period's anchor: the same local time one period later; false
    // where the calendar cannot move any further.
    bool advance()
    {
        if (inReach()) {
            qint64 dayJd = 0, msOfDay = 0;
            m_zone->local(m_anchorMs, dayJd, msOfDay);
            // A year on is twelve months on, from the year 1 on.
            std::optional<qint64> nextDay;
            if (m_months != 12 || civilOf(dayJd)) {
                nextDay = addMonthsTo(dayJd, m_months);
            } else {
                const QDate moved = QDate::fromJulianDay(dayJd).addYears(1);
                if (moved.isValid())
                    nextDay = moved.toJulianDay();
            }
            if (!nextDay)
                return false;
            if (const std::optional<qint64> next = m_zone->utcOf(*nextDay, msOfDay)) {
                if (!(*next > m_anchorMs))
                    return false;
                m_anchorMs = *next;
                m_anchorTime.reset();
                return true;
            }
        }
        const QDateTime at = anchor();
        const QDateTime following = nextAnchor(m_subscription, at);
        if (!(at < following))
            return false;
        m_anchorMs = following.toMSecsSinceEpoch();
        m_anchorTime = following;
        return true;
    }

private:
    bool inReach() const { return m_anchorMs >= m_lowest && m_anchorMs <= m_highest; }

    struct Pause
    {
        qint64 from;
        qint64 to;
    };
    const RecurringPurchase &m_subscription;
    qint64 m_anchorMs = 0;
    // The anchor as the calendar holds it, when a step went through its conversions.
    std::optional<QDateTime> m_anchorTime;
    bool m_valid = false;
    std::shared_ptr<const LocalZone> m_zone;
    qint64 m_lowest = 0;
    qint64 m_highest = -1;
    QList<int> m_movedMonths;
    QList<qint64> m_historyDays;
    QList<Pause> m_pauses;
    int m_months = 1;
};

} // namespace

QList<PeriodPayment> periodPayments(const RecurringPurchase &subscription, const QDateTime &from, qint64 until)
{
    const QDateTime first = walkStartFor(subscription, from);
    if (!first.isValid())
        return {};
    PeriodWalk walk(subscription, first, until);
    if (!walk.isValid())
        return referencePeriodPayments(subscription, from, until);
    const bool hasEnd = subscription.endDate.has_value();
    const qint64 end = hasEnd ? subscription.endDate->toMSecsSinceEpoch() : 0;
    QList<PeriodPayment> payments;
    do {
        const std::optional<PeriodWalk::Payment> payment = walk.payment();
        if (!payment || (hasEnd && payment->msecs > end))
            break;
        payments.append({payment->msecs, payment->exceptional != nullptr, walk.paused(payment->msecs)});
        if (payment->msecs > until)
            break;
    } while (walk.advance());
    return payments;
}

NextPayment nextPayment(const RecurringPurchase &subscription, const QDateTime &now)
{
    // A list of cards asks with one instant: its horizon is worked out once.
    struct Horizon
    {
        QByteArray zone;
        QDateTime now;
        QDateTime horizon;
    };
    thread_local Horizon kept;
    const QByteArray zone = systemZoneId();
    if (!(kept.now == now && kept.now.isValid() && kept.zone == zone)) {
        // Held in UTC: compared without the C library.
        kept.horizon = now.toLocalTime().addYears(5).toUTC();
        if (!kept.horizon.isValid())
            kept.horizon = now;
        kept.now = now;
        kept.zone = zone;
    }
    const QDateTime horizon = kept.horizon;
    // The periods paid well before now are stepped over.
    const QDateTime first = walkStartFor(subscription, now);
    if (!first.isValid() || !(first <= horizon))
        return referenceNextPayment(subscription, now);
    const qint64 horizonMs = horizon.toMSecsSinceEpoch();
    PeriodWalk walk(subscription, first, horizonMs);
    if (!walk.isValid())
        return referenceNextPayment(subscription, now);
    const qint64 nowMs = now.toMSecsSinceEpoch();
    do {
        if (walk.anchorMs() > horizonMs)
            break;
        const std::optional<PeriodWalk::Payment> payment = walk.payment();
        // An exceptional date compares the calendar's way (it may be invalid).
        const bool later = payment ? payment->msecs > nowMs
                                   : exceptionalDateForAnchor(subscription, walk.anchor())->replacementDate > now;
        if (later) {
            const ExceptionalPaymentDate *exceptional = payment ? payment->exceptional
                                                                : exceptionalDateForAnchor(subscription, walk.anchor());
            if (!exceptional)
                return NextPayment{QDateTime::fromMSecsSinceEpoch(payment->msecs, Qt::UTC), false, std::nullopt};
            return NextPayment{exceptional->replacementDate.toUTC(), true,
                               paymentDateInMonth(subscription, walk.anchor()).toUTC()};
        }
    } while (walk.advance());
    return NextPayment{paymentDateInMonth(subscription, walk.anchor()).toUTC(), false, std::nullopt};
}

namespace {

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

QList<int> paymentYears(const QList<RecurringPurchase> &subscriptions, const QDateTime &asked)
{
    // In UTC: compared without the C library.
    const QDateTime now = asked.toUTC();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const std::shared_ptr<const LocalZone> kept = zoneCovering(earliestStart(subscriptions, nowMs), nowMs);
    const LocalZone &zone = *kept;
    const int nowYear = localDay(now).year();
    YearRanges years;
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
        if (years.covers(firstYear, std::max(firstYear, std::min(lastYear, nowYear))))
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
                if (from <= to)
                    years.add(from, to);
                continue;
            }
        }
        if (zone.isValid()) {
            PaidYears paid{zone, years};
            walkPayments(subscription, std::numeric_limits<qint64>::min(), now, zone, paid);
            continue;
        }
        for (const QDateTime &date : referencePaymentDates(subscription, std::numeric_limits<qint64>::min(), now)) {
            const int year = localDay(date).year();
            years.add(year, year);
        }
    }
    return years.newestFirst();
}

QMap<int, qsizetype> paymentCountsByYear(const QList<RecurringPurchase> &subscriptions, const QDateTime &asked)
{
    // In UTC: compared without the C library.
    const QDateTime now = asked.toUTC();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const std::shared_ptr<const LocalZone> kept = zoneCovering(earliestStart(subscriptions, nowMs), nowMs);
    const LocalZone &zone = *kept;
    QMap<int, qsizetype> counts;
    if (!zone.isValid()) {
        for (const RecurringPurchase &subscription : subscriptions) {
            for (const QDateTime &date : referencePaymentDates(subscription, std::numeric_limits<qint64>::min(), now))
                ++counts[localDay(date).year()];
        }
        return counts;
    }
    // The stretches of every subscription counted at once.
    YearCounts years(zone);
    for (const RecurringPurchase &subscription : subscriptions)
        walkPayments(subscription, std::numeric_limits<qint64>::min(), now, zone, years);
    years.addTo(counts);
    return counts;
}

std::optional<QDateTime> nextGeneratedChange(const QList<RecurringPurchase> &subscriptions, const QDateTime &asked)
{
    // In UTC: compared without the C library.
    const QDateTime now = asked.toUTC();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // The next anchor of a yearly subscription lies up to a year ahead.
    constexpr qint64 yearAhead = 370 * msPerDay;
    const std::shared_ptr<const LocalZone> kept = zoneCovering(earliestStart(subscriptions, nowMs), nowMs + yearAhead);
    const LocalZone &zone = *kept;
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

QList<QList<QDateTime>> generatedPaymentDates(const QList<RecurringPurchase> &subscriptions, const QDateTime &asked,
                                              const QDateTime &from)
{
    // In UTC: compared without the C library.
    const QDateTime now = asked.toUTC();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 fromMs = from.isValid() ? from.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    // One reading of the zone for every subscription.
    const std::shared_ptr<const LocalZone> kept = zoneCovering(earliestStart(subscriptions, nowMs), nowMs);
    const LocalZone &zone = *kept;
    QList<QList<QDateTime>> payments;
    payments.reserve(subscriptions.size());
    for (const RecurringPurchase &subscription : subscriptions) {
        payments.append(zone.isValid() ? zonedPaymentDates(subscription, fromMs, now, zone)
                                       : referencePaymentDates(subscription, fromMs, now));
    }
    return payments;
}

QList<AccountingPurchaseItem> generatedEntries(const QList<RecurringPurchase> &subscriptions, const QDateTime &now,
                                               const QDateTime &from)
{
    const QList<QList<QDateTime>> payments = generatedPaymentDates(subscriptions, now, from);
    qsizetype total = 0;
    for (const QList<QDateTime> &dates : payments)
        total += dates.size();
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
