#include "calendar/calendar_entries.h"

#include "components/record_lookups.h"
#include "contributions/declaration_rows.h"
#include "documents/document_lines.h"
#include "model/app_database.h"
#include "model/calendar_records.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"
#include "model/text_equality.h"
#include "model/urssaf_records.h"
#include "store/app_data_store.h"
#include "subscriptions/subscription_dates.h"

#include <QRandomGenerator>
#include <QThreadPool>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <numeric>
#include <type_traits>

namespace CalendarEntries {

QString categoryHex(CalendarEventCategory category)
{
    static const std::array<QString, 9> colours{
        QStringLiteral("#FF453A"), QStringLiteral("#FF9F0A"), QStringLiteral("#BF5AF2"),
        QStringLiteral("#0A84FF"), QStringLiteral("#32ADE6"), QStringLiteral("#30D158"),
        QStringLiteral("#64D2FF"), QStringLiteral("#34C759"), QStringLiteral("#FFD60A")};
    const size_t index = size_t(category);
    return index < colours.size() ? colours.at(index) : colours.front();
}

QString entryHex(const CalendarEventItem &entry)
{
    const std::optional<QString> hex = entry.customTagHex();
    return hex ? *hex : categoryHex(entry.category());
}

} // namespace CalendarEntries

// CalendarEventItem -------------------------------------------------------------------------------

struct CalendarEventItem::Extra : QSharedData
{
    QString menuKey;
    QString location;
    QString durationString;
    QList<CalendarEventItem> subEvents;
    std::array<std::optional<QUuid>, LinkCount> links;
    QUuid otherId;
};

struct CalendarEventItem::Detail : QSharedData
{
    double amount = 0;
    QString subtitle;
    QString customTagHex;
    QSharedDataPointer<Extra> extra;
};

CalendarEventItem::Data::Data()
{
    // The data fits a malloc chunk of 80 bytes, the detail another.
    static_assert(sizeof(void *) != 8 || sizeof(Data) <= 72);
    static_assert(sizeof(void *) != 8 || sizeof(Detail) <= 72);
}
CalendarEventItem::Data::Data(const Data &) = default;
CalendarEventItem::Data::~Data() = default;

namespace CalendarEntriesDetail {

const QString &emptyText()
{
    static const QString empty;
    return empty;
}

// The first half of this process's build identifiers: random, a version 4 identifier.
struct BuildIdPrefix
{
    quint32 data1;
    quint16 data2;
    quint16 data3;
    quint8 salt;

    BuildIdPrefix()
    {
        QRandomGenerator64 *random = QRandomGenerator64::global();
        const quint64 bits = random->generate();
        data1 = quint32(bits >> 32);
        data2 = quint16(bits >> 16);
        data3 = quint16((bits & 0x0fff) | 0x4000);
        salt = quint8(random->generate() & 0x3f);
    }
};

const BuildIdPrefix &buildIdPrefix()
{
    static const BuildIdPrefix prefix;
    return prefix;
}

quint64 lowHalf(const QUuid &id)
{
    quint64 low = 0;
    for (const uchar byte : id.data4)
        low = (low << 8) | byte;
    return low;
}

} // namespace CalendarEntriesDetail

QUuid CalendarEventItem::nextBuildId()
{
    using namespace CalendarEntriesDetail;
    // Counted for the whole process: distinct within a build and from the
    // entries of earlier builds, whichever thread builds.
    static std::atomic<quint64> counter{0};
    const quint64 n = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    const BuildIdPrefix &prefix = buildIdPrefix();
    return QUuid(prefix.data1, prefix.data2, prefix.data3, uchar(0x80 | prefix.salt), uchar(n >> 48), uchar(n >> 40),
                 uchar(n >> 32), uchar(n >> 24), uchar(n >> 16), uchar(n >> 8), uchar(n));
}

CalendarEventItem::CalendarEventItem()
{
    // Default entries (a list made longer, a value to fill) share one empty data.
    static const QSharedDataPointer<Data> empty(new Data);
    d = empty;
}

QUuid CalendarEventItem::id() const
{
    using namespace CalendarEntriesDetail;
    if (d->flags & BuildId) {
        const BuildIdPrefix &prefix = buildIdPrefix();
        const quint64 n = d->id;
        return QUuid(prefix.data1, prefix.data2, prefix.data3, uchar(n >> 56), uchar(n >> 48), uchar(n >> 40),
                     uchar(n >> 32), uchar(n >> 24), uchar(n >> 16), uchar(n >> 8), uchar(n));
    }
    if (d->flags & OtherId) {
        const Extra *more = extraOrNull();
        return more ? more->otherId : QUuid();
    }
    return QUuid();
}

QDateTime CalendarEventItem::date() const
{
    if (d->flags & InvalidDate)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(d->msecs, Qt::UTC);
}

const QString &CalendarEventItem::subtitle() const
{
    return d->detail ? d->detail->subtitle : CalendarEntriesDetail::emptyText();
}

std::optional<double> CalendarEventItem::amount() const
{
    if (!(d->flags & HasAmount) || !d->detail)
        return std::nullopt;
    return d->detail->amount;
}

std::optional<QString> CalendarEventItem::customTagHex() const
{
    if (!(d->flags & HasTagHex))
        return std::nullopt;
    if (d->flags & GreyTagHex)
        return CalendarEntries::personalGrey;
    return d->detail ? d->detail->customTagHex : QString();
}

const CalendarEventItem::Extra *CalendarEventItem::extraOrNull() const
{
    return d->detail ? d->detail->extra.constData() : nullptr;
}

namespace CalendarEntriesDetail {

// By CalendarEventItem::MenuKey.
const std::array<QString, 5> &menuKeys()
{
    static const std::array<QString, 5> keys{QString(), CalendarEntries::personalMenuKey, QStringLiteral("documents"),
                                             QStringLiteral("accounting"), QStringLiteral("projects")};
    return keys;
}

} // namespace CalendarEntriesDetail

const QString &CalendarEventItem::linkedMenuKey() const
{
    if (d->menuKey < OtherKey)
        return CalendarEntriesDetail::menuKeys()[d->menuKey];
    const Extra *more = extraOrNull();
    return more ? more->menuKey : CalendarEntriesDetail::emptyText();
}

void CalendarEventItem::setLinkedMenuKey(const QString &key)
{
    const auto &keys = CalendarEntriesDetail::menuKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            d->menuKey = MenuKey(i);
            return;
        }
    }
    d->menuKey = OtherKey;
    extra().menuKey = key;
}

const QString &CalendarEventItem::location() const
{
    const Extra *more = extraOrNull();
    return more ? more->location : CalendarEntriesDetail::emptyText();
}

const QString &CalendarEventItem::durationString() const
{
    const Extra *more = extraOrNull();
    return more ? more->durationString : CalendarEntriesDetail::emptyText();
}

const QList<CalendarEventItem> &CalendarEventItem::subEvents() const
{
    static const QList<CalendarEventItem> none;
    const Extra *more = extraOrNull();
    return more ? more->subEvents : none;
}

std::optional<QUuid> CalendarEventItem::link(Link kind) const
{
    if (d->linkKind == kind)
        return d->link;
    const Extra *more = extraOrNull();
    return more ? more->links[kind] : std::nullopt;
}

void CalendarEventItem::setLink(Link kind, const std::optional<QUuid> &id)
{
    if (d->linkKind == kind) {
        if (id) {
            d->link = *id;
        } else {
            d->linkKind = NoLink;
            d->link = QUuid();
        }
        return;
    }
    const Extra *more = extraOrNull();
    if (d->linkKind == NoLink && id && !(more && more->links[kind])) {
        d->linkKind = kind;
        d->link = *id;
        return;
    }
    if (id || (more && more->links[kind]))
        extra().links[kind] = id;
}

CalendarEventItem::Detail &CalendarEventItem::detail()
{
    if (!d->detail)
        d->detail = new Detail;
    return *d->detail;
}

CalendarEventItem::Extra &CalendarEventItem::extra()
{
    Detail &own = detail();
    if (!own.extra)
        own.extra = new Extra;
    return *own.extra;
}

void CalendarEventItem::setId(const QUuid &id)
{
    using namespace CalendarEntriesDetail;
    const BuildIdPrefix &prefix = buildIdPrefix();
    const bool wasOther = d->flags & OtherId;
    d->flags &= quint8(~(BuildId | OtherId));
    d->id = 0;
    if (id.data1 == prefix.data1 && id.data2 == prefix.data2 && id.data3 == prefix.data3) {
        d->flags |= BuildId;
        d->id = lowHalf(id);
    } else if (!id.isNull()) {
        d->flags |= OtherId;
        extra().otherId = id;
        return;
    }
    if (wasOther)
        extra().otherId = QUuid();
}

void CalendarEventItem::setDate(const QDateTime &date)
{
    d->flags = date.isValid() ? (d->flags & ~InvalidDate) : (d->flags | InvalidDate);
    d->msecs = date.toMSecsSinceEpoch();
}

void CalendarEventItem::setTitle(const QString &title)
{
    d->title = title;
}

void CalendarEventItem::setSubtitle(const QString &subtitle)
{
    if (d->detail || !subtitle.isEmpty())
        detail().subtitle = subtitle;
}

void CalendarEventItem::setAmount(std::optional<double> amount)
{
    d->flags = amount ? (d->flags | HasAmount) : (d->flags & ~HasAmount);
    if (amount)
        detail().amount = *amount;
}

void CalendarEventItem::setCategory(CalendarEventCategory category)
{
    d->category = quint8(category);
}

void CalendarEventItem::setCustomTagHex(const std::optional<QString> &hex)
{
    d->flags &= quint8(~(HasTagHex | GreyTagHex));
    if (!hex) {
        if (d->detail && !d->detail->customTagHex.isNull())
            detail().customTagHex = QString();
        return;
    }
    d->flags |= HasTagHex;
    if (*hex == CalendarEntries::personalGrey) {
        d->flags |= GreyTagHex;
        if (d->detail && !d->detail->customTagHex.isNull())
            detail().customTagHex = QString();
        return;
    }
    detail().customTagHex = *hex;
}

void CalendarEventItem::setIsAllDay(bool allDay)
{
    d->flags = allDay ? (d->flags | AllDay) : (d->flags & ~AllDay);
}

void CalendarEventItem::setLocation(const QString &location)
{
    if (extraOrNull() || !location.isEmpty())
        extra().location = location;
}

void CalendarEventItem::setDurationString(const QString &duration)
{
    if (extraOrNull() || !duration.isEmpty())
        extra().durationString = duration;
}

void CalendarEventItem::setSubEvents(QList<CalendarEventItem> subEvents)
{
    if (extraOrNull() || !subEvents.isEmpty())
        extra().subEvents = std::move(subEvents);
}

QList<CalendarEventItem> &CalendarEventItem::editSubEvents()
{
    return extra().subEvents;
}

// CalendarClock -----------------------------------------------------------------------------------

namespace CalendarEntriesDetail {

constexpr qint64 msecsPerDay = 86400000;
constexpr qint64 offsetBucket = 900000; // a quarter of an hour: zones change offset on such bounds
constexpr qint64 julianDayOf1970 = 2440588;

inline qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace CalendarEntriesDetail

CalendarClock::CalendarClock()
    : m_zone(QTimeZone::systemTimeZone())
{
}

CalendarClock::CalendarClock(const QTimeZone &zone)
    : m_zone(zone.isValid() ? zone : QTimeZone::systemTimeZone())
{
}

int CalendarClock::offsetAt(qint64 msecs) const
{
    using namespace CalendarEntriesDetail;
    // The few stretches between the zone's transitions answer every entry of a
    // build with a search in a short list; sorted entries mostly ask for the
    // stretch asked last.
    if (m_lastSpan < m_spans.size()) {
        const Span &last = m_spans[m_lastSpan];
        if (msecs >= last.start && msecs < last.end)
            return last.offset;
    }
    const auto after = std::upper_bound(m_spans.begin(), m_spans.end(), msecs,
                                        [](qint64 at, const Span &span) { return at < span.start; });
    if (after != m_spans.begin() && msecs < std::prev(after)->end) {
        m_lastSpan = size_t(std::distance(m_spans.begin(), after) - 1);
        return std::prev(after)->offset;
    }

    Span span{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
              m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC))};
    if (m_zone.hasTransitions()) {
        const QTimeZone::OffsetData before = m_zone.previousTransition(QDateTime::fromMSecsSinceEpoch(msecs + 1, Qt::UTC));
        if (before.atUtc.isValid())
            span.start = before.atUtc.toMSecsSinceEpoch();
        const QTimeZone::OffsetData next = m_zone.nextTransition(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
        if (next.atUtc.isValid())
            span.end = next.atUtc.toMSecsSinceEpoch();
    }
    // A zone that does not tell its transitions, or tells them oddly: one
    // quarter of an hour at a time, as offsets change on such bounds.
    if (!m_zone.hasTransitions() || span.start > msecs || span.end <= msecs) {
        span.start = floorDiv(msecs, offsetBucket) * offsetBucket;
        span.end = span.start + offsetBucket;
    }
    m_lastSpan = size_t(std::distance(m_spans.begin(), m_spans.insert(after, span)));
    return span.offset;
}

QTime CalendarClock::localTime(qint64 msecs) const
{
    using namespace CalendarEntriesDetail;
    const qint64 local = msecs + qint64(offsetAt(msecs)) * 1000;
    return QTime::fromMSecsSinceStartOfDay(int(local - floorDiv(local, msecsPerDay) * msecsPerDay));
}

QDateTime CalendarClock::instant(const QDate &day, const QTime &time) const
{
    using namespace CalendarEntriesDetail;
    if (!day.isValid() || !time.isValid())
        return QDateTime();
    const qint64 local = (day.toJulianDay() - julianDayOf1970) * msecsPerDay + time.msecsSinceStartOfDay();
    const int guess = offsetAt(local - qint64(offsetAt(local)) * 1000);
    const qint64 utc = local - qint64(guess) * 1000;
    if (offsetAt(utc) == guess)
        return QDateTime::fromMSecsSinceEpoch(utc, Qt::UTC);
    // A wall-clock time that the zone skips or repeats: the zone decides.
    const QDateTime resolved(day, time, m_zone);
    return resolved.isValid() ? resolved.toUTC() : QDateTime();
}

QDateTime CalendarClock::addDays(const QDateTime &from, qint64 days) const
{
    if (!from.isValid())
        return QDateTime();
    const qint64 msecs = from.toMSecsSinceEpoch();
    return instant(localDay(msecs).addDays(days), localTime(msecs));
}

QDateTime CalendarClock::addMonths(const QDateTime &from, int months) const
{
    if (!from.isValid())
        return QDateTime();
    const qint64 msecs = from.toMSecsSinceEpoch();
    return instant(localDay(msecs).addMonths(months), localTime(msecs));
}

QString CalendarClock::dayKey(const QDateTime &instant) const
{
    return localDay(instant.toMSecsSinceEpoch()).toString(Qt::ISODate);
}

const std::vector<CalendarClock::Skipped> &CalendarClock::skippedUntil(qint64 untilLocalMsecs) const
{
    using namespace CalendarEntriesDetail;
    if (m_skippedUntil && *m_skippedUntil >= untilLocalMsecs)
        return m_skipped;
    // Read once for twenty years more than asked.
    const qint64 until = std::max(untilLocalMsecs, QDateTime::currentMSecsSinceEpoch()) + 20 * 366 * msecsPerDay;
    m_skipped.clear();
    if (m_zone.hasTransitions()) {
        const QDateTime from(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
        int before = m_zone.offsetFromUtc(from);
        for (const QTimeZone::OffsetData &change :
             m_zone.transitions(from, QDateTime::fromMSecsSinceEpoch(until + msecsPerDay, Qt::UTC))) {
            const qint64 at = change.atUtc.toMSecsSinceEpoch();
            if (change.offsetFromUtc > before)
                m_skipped.push_back(Skipped{at + qint64(before) * 1000, at + qint64(change.offsetFromUtc) * 1000});
            before = change.offsetFromUtc;
        }
    }
    m_skippedUntil = until;
    return m_skipped;
}

// Sources -----------------------------------------------------------------------------------------

CalendarSources CalendarSources::of(const AppDataStore &store)
{
    return CalendarSources{&store.documents(),          &store.clients(),
                           &store.quoteStatuses(),      &store.invoiceStatuses(),
                           &store.recurringPurchases(), &store.urssafDeclarations(),
                           &store.projects(),           &store.accountingPurchases(),
                           &store.stockItems(),         &store.customCalendarEvents(),
                           &store.customCalendarTags()};
}

CalendarSources CalendarSources::of(const AppDatabase &database)
{
    static const QList<RecurringPurchase> noSubscriptions;
    static const QList<URSSAFDeclaration> noDeclarations;
    static const QList<CustomCalendarEvent> noEvents;
    static const QList<CustomCalendarTag> noTags;
    return CalendarSources{&database.documents,
                           &database.clients,
                           &database.quoteStatuses,
                           &database.invoiceStatuses,
                           database.recurringPurchases ? &*database.recurringPurchases : &noSubscriptions,
                           database.urssafDeclarations ? &*database.urssafDeclarations : &noDeclarations,
                           &database.projects,
                           &database.accountingPurchases,
                           &database.stockItems,
                           database.customCalendarEvents ? &*database.customCalendarEvents : &noEvents,
                           database.customCalendarTags ? &*database.customCalendarTags : &noTags};
}

CalendarSourceCopies::CalendarSourceCopies(const CalendarSources &sources)
    : documents(*sources.documents)
    , clients(*sources.clients)
    , quoteStatuses(*sources.quoteStatuses)
    , invoiceStatuses(*sources.invoiceStatuses)
    , recurringPurchases(*sources.recurringPurchases)
    , urssafDeclarations(*sources.urssafDeclarations)
    , projects(*sources.projects)
    , accountingPurchases(*sources.accountingPurchases)
    , stockItems(*sources.stockItems)
    , customCalendarEvents(*sources.customCalendarEvents)
    , customCalendarTags(*sources.customCalendarTags)
{
}

CalendarSources CalendarSourceCopies::sources() const
{
    return CalendarSources{&documents,          &clients,          &quoteStatuses,       &invoiceStatuses,
                           &recurringPurchases, &urssafDeclarations, &projects,          &accountingPurchases,
                           &stockItems,         &customCalendarEvents, &customCalendarTags};
}

// Subscription walks ------------------------------------------------------------------------------

// One allocation: this header, the periods' instants, then their flags when
// any period is exceptional or paused. What it read of its subscription is
// kept as instants: one renamed or priced again keeps its periods.
struct SubscriptionWalks::Walk
{
    enum Bit : quint8 {
        StartValid = 1,
        HasEnd = 2,
        EndValid = 4,
        HasDebitDay = 8,
        FromValid = 16,
        Flagged = 32,
    };
    enum PeriodFlag : quint8 { Exceptional = 1, Paused = 2 };
    // The lists few subscriptions have, kept apart.
    struct Lists
    {
        QList<DebitDayEntry> debitDayHistory;
        QList<ExceptionalPaymentDate> exceptionalDates;
        QList<RecurringPausePeriod> pausePeriods;
    };

    QAtomicInt ref;
    // A walk from the year 1 to 9999 has fewer than 2^20 periods.
    quint32 count : 20 = 0;
    quint32 bits : 6 = 0;
    // The frequency's number; noFrequency for one beyond it, which no walk matches.
    quint32 frequency : 6 = 0;
    static constexpr quint32 noFrequency = 63;
    qint64 start = 0;
    qint64 end = 0;
    qint64 debitDay = 0;
    qint64 from = 0;
    qint64 until = 0;
    const Lists *lists = nullptr;

    qint64 *instants() { return reinterpret_cast<qint64 *>(this + 1); }
    const qint64 *instants() const { return reinterpret_cast<const qint64 *>(this + 1); }
    const quint8 *flags() const { return reinterpret_cast<const quint8 *>(instants() + count); }

    static Walk *make(const RecurringPurchase &subscription, const QDateTime &from, qint64 until,
                      const QList<Anchor> &anchors)
    {
        static_assert(sizeof(Walk) == 56);
        bool flagged = false;
        for (const Anchor &anchor : anchors)
            flagged = flagged || anchor.exceptional || anchor.paused;
        const size_t count = size_t(anchors.size());
        Q_ASSERT(count < (size_t(1) << 20));
        void *memory = ::operator new(sizeof(Walk) + count * sizeof(qint64) + (flagged ? count : 0));
        Walk *walk = new (memory) Walk;
        walk->count = quint32(count);
        const auto set = [walk](bool on, Bit bit) {
            if (on)
                walk->bits |= bit;
        };
        set(subscription.startDate.isValid(), StartValid);
        walk->start = subscription.startDate.isValid() ? subscription.startDate.toMSecsSinceEpoch() : 0;
        set(subscription.endDate.has_value(), HasEnd);
        set(subscription.endDate && subscription.endDate->isValid(), EndValid);
        walk->end = walk->bits & EndValid ? subscription.endDate->toMSecsSinceEpoch() : 0;
        set(subscription.debitDay.has_value(), HasDebitDay);
        walk->debitDay = subscription.debitDay.value_or(0);
        walk->frequency = std::min(quint32(subscription.frequency), noFrequency);
        set(from.isValid(), FromValid);
        walk->from = from.isValid() ? from.toMSecsSinceEpoch() : 0;
        walk->until = until;
        set(flagged, Flagged);
        if (!subscription.debitDayHistory.isEmpty() || !subscription.exceptionalDates.isEmpty()
            || !subscription.pausePeriods.isEmpty())
            walk->lists = new Lists{subscription.debitDayHistory, subscription.exceptionalDates, subscription.pausePeriods};
        qint64 *instants = walk->instants();
        quint8 *flags = reinterpret_cast<quint8 *>(instants + count);
        for (size_t i = 0; i < count; ++i) {
            const Anchor &anchor = anchors.at(qsizetype(i));
            instants[i] = anchor.msecs;
            if (flagged)
                flags[i] = quint8((anchor.exceptional ? Exceptional : 0) | (anchor.paused ? Paused : 0));
        }
        return walk;
    }
    static void release(Walk *walk)
    {
        if (walk && !walk->ref.deref()) {
            delete walk->lists;
            walk->~Walk();
            ::operator delete(walk);
        }
    }

    bool sameSchedule(const RecurringPurchase &subscription) const
    {
        const auto sameInstant = [](bool valid, qint64 msecs, const QDateTime &date) {
            return valid ? date.isValid() && date.toMSecsSinceEpoch() == msecs : !date.isValid();
        };
        if (!sameInstant(bits & StartValid, start, subscription.startDate))
            return false;
        if (bool(bits & HasEnd) != subscription.endDate.has_value()
            || (subscription.endDate && !sameInstant(bits & EndValid, end, *subscription.endDate)))
            return false;
        if (frequency == noFrequency || frequency != quint32(subscription.frequency))
            return false;
        if (bool(bits & HasDebitDay) != subscription.debitDay.has_value()
            || (subscription.debitDay && *subscription.debitDay != debitDay))
            return false;
        if (!lists)
            return subscription.debitDayHistory.isEmpty() && subscription.exceptionalDates.isEmpty()
                   && subscription.pausePeriods.isEmpty();
        return lists->debitDayHistory == subscription.debitDayHistory
               && lists->exceptionalDates == subscription.exceptionalDates
               && lists->pausePeriods == subscription.pausePeriods;
    }
    // Whether the walk holds every period from `from` on (an invalid one: from the start).
    bool covers(const QDateTime &wanted) const
    {
        return !(bits & FromValid) || (wanted.isValid() && from <= wanted.toMSecsSinceEpoch());
    }
};

SubscriptionWalks::Periods::Periods(Walk *walk)
    : m_walk(walk)
{
    if (m_walk)
        m_walk->ref.ref();
}

SubscriptionWalks::Periods::Periods(const Periods &other)
    : m_walk(other.m_walk)
{
    if (m_walk)
        m_walk->ref.ref();
}

SubscriptionWalks::Periods &SubscriptionWalks::Periods::operator=(const Periods &other)
{
    Periods copy(other);
    std::swap(m_walk, copy.m_walk);
    return *this;
}

SubscriptionWalks::Periods &SubscriptionWalks::Periods::operator=(Periods &&other) noexcept
{
    std::swap(m_walk, other.m_walk);
    return *this;
}

SubscriptionWalks::Periods::~Periods()
{
    Walk::release(m_walk);
}

qsizetype SubscriptionWalks::Periods::size() const
{
    return m_walk ? qsizetype(m_walk->count) : 0;
}

qint64 SubscriptionWalks::Periods::msecs(qsizetype i) const
{
    return m_walk->instants()[i];
}

SubscriptionWalks::Anchor SubscriptionWalks::Periods::at(qsizetype i) const
{
    Anchor anchor;
    anchor.msecs = m_walk->instants()[i];
    if (m_walk->bits & Walk::Flagged) {
        const quint8 flags = m_walk->flags()[i];
        anchor.exceptional = flags & Walk::Exceptional;
        anchor.paused = flags & Walk::Paused;
    }
    return anchor;
}

SubscriptionWalks::SubscriptionWalks(int daysBefore, int daysAfter)
    : m_before(daysBefore * CalendarEntriesDetail::msecsPerDay)
    , m_after(daysAfter * CalendarEntriesDetail::msecsPerDay)
{
}
SubscriptionWalks::~SubscriptionWalks() = default;

SubscriptionWalks::Periods SubscriptionWalks::anchors(const RecurringPurchase &subscription, const QDateTime &from,
                                                      const QDateTime &until)
{
    const qint64 limit = until.toMSecsSinceEpoch();
    Periods &kept = m_walks[subscription.id];
    const Walk *walk = kept.walk();
    if (!walk || walk->until < limit || !walk->covers(from) || !walk->sameSchedule(subscription)) {
        // The periods well before `from` are stepped over without being placed.
        const QDateTime walkFrom = from.isValid() ? from.addMSecs(-m_before) : from;
        const qint64 walkUntil = limit + m_after;
        kept = Periods(Walk::make(subscription, walkFrom, walkUntil,
                                  SubscriptionDates::periodPayments(subscription, walkFrom, walkUntil)));
    }
    return kept;
}

// Building ----------------------------------------------------------------------------------------

namespace CalendarEntriesDetail {

QDateTime asUtc(const QDateTime &date)
{
    if (date.timeSpec() == Qt::UTC || !date.isValid())
        return date;
    return QDateTime::fromMSecsSinceEpoch(date.toMSecsSinceEpoch(), Qt::UTC);
}

CalendarEventItem makeEntry(const QDateTime &date, const QString &title, const QString &subtitle,
                            std::optional<double> amount, CalendarEventCategory category, const QString &menuKey)
{
    CalendarEventItem entry;
    entry.setDate(asUtc(date));
    entry.setTitle(title);
    entry.setSubtitle(subtitle);
    // A stored amount of another session (1e308) is shown held at the bound.
    entry.setAmount(amount ? std::optional<double>(DocumentLines::boundedAmount(*amount)) : std::nullopt);
    entry.setCategory(category);
    entry.setLinkedMenuKey(menuKey);
    return entry;
}

double netTotal(const CommercialDocumentItem &document)
{
    const double total = document.netTotal();
    return total < 0 ? 0 : total;
}

template<class Record>
QHash<QUuid, const Record *> firstByID(const QList<Record> &records)
{
    QHash<QUuid, const Record *> index;
    index.reserve(records.size());
    for (const Record &record : records)
        if (!index.contains(record.id))
            index.insert(record.id, &record);
    return index;
}

QHash<QUuid, QString> statusNames(const QList<TagItem> &statuses)
{
    QHash<QUuid, QString> names;
    for (const TagItem &status : statuses) {
        if (!names.contains(status.id))
            names.insert(status.id, RecordLookups::documentStatusName(status));
    }
    return names;
}

} // namespace CalendarEntriesDetail

// The names the entries show (clients, statuses), kept from one build to
// the next while the lists they come from stay the same: a change of the
// documents alone names nothing again.
struct CalendarEntryParts::Names
{
    QList<ClientItem> clients;
    // Made on first use.
    QHash<QUuid, QString> clientNames;
    std::optional<QHash<QUuid, const ClientItem *>> clientIndex;
    QList<TagItem> quoteList;
    QList<TagItem> invoiceList;
    // The compared form of each status's name ("payé", "sans statut").
    QHash<QUuid, QString> quoteStatuses;
    QHash<QUuid, QString> invoiceStatuses;
    bool started = false;

    void follow(const CalendarSources &sources)
    {
        using namespace CalendarEntriesDetail;
        if (!started || !clients.isSharedWith(*sources.clients)) {
            clients = *sources.clients;
            clientNames.clear();
            clientIndex.reset();
        }
        if (!started || !quoteList.isSharedWith(*sources.quoteStatuses)) {
            quoteList = *sources.quoteStatuses;
            quoteStatuses = statusNames(quoteList);
        }
        if (!started || !invoiceList.isSharedWith(*sources.invoiceStatuses)) {
            invoiceList = *sources.invoiceStatuses;
            invoiceStatuses = statusNames(invoiceList);
        }
        started = true;
    }
};

namespace CalendarEntriesDetail {

// The look-ups of one build, made once so that no step scans a list per record.
struct BuildIndex
{
    const CalendarSources &sources;
    CalendarEntryParts::Names &names;
    QString noStatus = RecordLookups::documentStatusName(std::nullopt);

    BuildIndex(const CalendarSources &from, CalendarEntryParts::Names &kept)
        : sources(from)
        , names(kept)
    {
        names.follow(sources);
    }

    // Made on first use: a build that makes no entry of a list needs none.
    const QSet<QUuid> &invoicedQuotes() const
    {
        if (!m_invoicedQuotes) {
            m_invoicedQuotes.emplace();
            for (const CommercialDocumentItem &document : *sources.documents) {
                if (document.kind == CommercialDocumentKind::invoice && document.linkedQuoteID)
                    m_invoicedQuotes->insert(*document.linkedQuoteID);
            }
        }
        return *m_invoicedQuotes;
    }
    bool isInvoicedQuote(const CommercialDocumentItem &document) const
    {
        return document.kind == CommercialDocumentKind::quote && invoicedQuotes().contains(document.id);
    }
    const QHash<QUuid, const StockItem *> &stock() const
    {
        if (!m_stock)
            m_stock = firstByID(*sources.stockItems);
        return *m_stock;
    }
    const QHash<QUuid, const CustomCalendarTag *> &tags() const
    {
        if (!m_tags)
            m_tags = firstByID(*sources.customCalendarTags);
        return *m_tags;
    }

    QString statusName(const CommercialDocumentItem &document) const
    {
        if (!document.statusID)
            return noStatus;
        const auto &statuses =
            document.kind == CommercialDocumentKind::quote ? names.quoteStatuses : names.invoiceStatuses;
        return statuses.value(*document.statusID, noStatus);
    }

    QString clientText(const CommercialDocumentItem &document) const
    {
        if (!document.clientID)
            return QStringLiteral("Client non renseigné");
        const auto known = names.clientNames.constFind(*document.clientID);
        if (known != names.clientNames.cend())
            return *known;
        if (!names.clientIndex)
            names.clientIndex = firstByID(names.clients);
        const ClientItem *client = names.clientIndex->value(*document.clientID);
        const QString name = client ? client->displayName() : QStringLiteral("Client non renseigné");
        names.clientNames.insert(*document.clientID, name);
        return name;
    }

private:
    mutable std::optional<QSet<QUuid>> m_invoicedQuotes;
    mutable std::optional<QHash<QUuid, const StockItem *>> m_stock;
    mutable std::optional<QHash<QUuid, const CustomCalendarTag *>> m_tags;
};

const QString documentsKey = QStringLiteral("documents");
const QString accountingKey = QStringLiteral("accounting");
const QString projectsKey = QStringLiteral("projects");
const QString &customKey = CalendarEntries::personalMenuKey;

// What a record's entries read besides the record: for a document its
// status (the text), its client and whether it was invoiced; for a purchase
// its title; for a personal event its colour.
struct RecordContext
{
    QString text;
    QString client;
    bool invoiced = false;
    bool operator==(const RecordContext &) const = default;
};

// The entries of one record go to `out` in the order the record gives them.

void addInvoiceDue(QList<CalendarEventItem> &out, const CommercialDocumentItem &document, const RecordContext &context,
                   const CalendarClock &clock)
{
    if (document.kind != CommercialDocumentKind::invoice || document.dueDays <= 0)
        return;
    if (textsEqual(context.text, u"payé") || textsEqual(context.text, u"annulé"))
        return;
    const QDateTime due = clock.addDays(document.issueDate, document.dueDays);
    if (!due.isValid())
        return;
    CalendarEventItem entry = makeEntry(due, QStringLiteral("Échéance — ") + document.number, context.client,
                                        netTotal(document), CalendarEventCategory::invoiceDue, documentsKey);
    entry.setLinkedDocumentID(document.id);
    out.append(std::move(entry));
}

void addQuoteExpiring(QList<CalendarEventItem> &out, const CommercialDocumentItem &document,
                      const RecordContext &context)
{
    if (document.kind != CommercialDocumentKind::quote || !document.validityDate)
        return;
    if (RecordLookups::isResolvedDocumentStatus(context.text) || context.invoiced)
        return;
    CalendarEventItem entry = makeEntry(*document.validityDate, QStringLiteral("Expiration devis — ") + document.number,
                                        context.client, netTotal(document), CalendarEventCategory::quoteExpiry,
                                        documentsKey);
    entry.setLinkedDocumentID(document.id);
    out.append(std::move(entry));
}

int anchorCap(RecurringFrequency frequency)
{
    switch (frequency) {
    case RecurringFrequency::monthly:
        return 125;
    case RecurringFrequency::quarterly:
        return 45;
    case RecurringFrequency::yearly:
        return 12;
    }
    return 12;
}

// Where an entry of a part built for a wider window than the build's is kept:
// always, inside the window, or (a subscription's payment) inside the window
// and before its series reaches its cap.
struct Cut
{
    static constexpr qint32 beforeWindow = -3; // kept only before the window of the instant
    static constexpr qint32 always = -2;
    static constexpr qint32 inWindow = -1;
    static constexpr qint32 ownSeries = 0;
    qint32 series = always; // or ownSeries: the series of the subscription that made the entry
    qint32 anchor = 0;      // the payment's position among its subscription's periods
};

// The periods of a subscription with exceptional dates, which the cap may
// cut; none for the others (see addSubscriptionPayments).
struct Series
{
    SubscriptionWalks::Periods anchors;
    qint32 cap = 0;
    // Where it stops for the window of the build.
    qint32 stop = 0;
};

// Payments of the periods from `rangeStart` to `rangeEnd` (within the window
// from `windowStart` to `windowEnd`), without the caps, which the merge
// applies for the build's own window (counted from its start: a subscription
// running for years still shows its coming payments). Without exceptional
// dates a subscription pays once per period in its own month, fewer times in
// the window than its cap: its series is walked over the range alone.
void addSubscriptionPayments(QList<CalendarEventItem> &out, std::vector<Cut> &cuts, Series &series,
                             const RecurringPurchase &subscription, const QDateTime &rangeStart,
                             const QDateTime &rangeEnd, const QDateTime &windowStart, const QDateTime &windowEnd,
                             SubscriptionWalks &walks)
{
    if (!subscription.isActive)
        return;
    const qint64 start = rangeStart.toMSecsSinceEpoch();
    const qint64 end = rangeEnd.toMSecsSinceEpoch();
    const QString frequency = rawValue(subscription.frequency);
    const QString exceptionalSubtitle = frequency + QStringLiteral(" · Date exceptionnelle");
    const bool wholeSeries = !subscription.exceptionalDates.isEmpty();
    const SubscriptionWalks::Periods anchors = walks.anchors(subscription, wholeSeries ? windowStart : rangeStart,
                                                             wholeSeries ? windowEnd : rangeEnd);
    series = wholeSeries ? Series{anchors, anchorCap(subscription.frequency)} : Series{};
    // A payment after the window ends its series; one after the range only
    // when no exceptional date may bring a later one back.
    const qint64 last = wholeSeries ? windowEnd.toMSecsSinceEpoch() : end;
    // The payments share one detail (two with exceptional dates): each keeps its instant alone.
    std::array<std::optional<CalendarEventItem>, 2> firsts;
    for (qsizetype i = 0; i < anchors.size(); ++i) {
        const SubscriptionWalks::Anchor anchor = anchors.at(i);
        if (anchor.msecs > last)
            break;
        if (anchor.msecs < start || anchor.msecs > end || anchor.paused)
            continue;
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(anchor.msecs, Qt::UTC);
        std::optional<CalendarEventItem> &first = firsts[anchor.exceptional ? 1 : 0];
        CalendarEventItem entry;
        if (first) {
            entry = *first;
            entry.setDate(date);
        } else {
            entry = makeEntry(date, subscription.name, anchor.exceptional ? exceptionalSubtitle : frequency,
                              subscription.amount, CalendarEventCategory::recurringPayment, accountingKey);
            entry.setRecurringPurchaseID(subscription.id);
            first = entry;
        }
        out.append(std::move(entry));
        // A series that its cap never reaches ends with the window.
        cuts.push_back(wholeSeries ? Cut{Cut::ownSeries, qint32(i)} : Cut{Cut::inWindow, 0});
    }
    if (subscription.endDate && *subscription.endDate >= rangeStart && *subscription.endDate <= rangeEnd) {
        out.append(makeEntry(*subscription.endDate, subscription.name, QStringLiteral("Fin de l'abonnement"),
                             std::nullopt, CalendarEventCategory::recurringPayment, accountingKey));
        cuts.push_back(Cut{Cut::inWindow, 0});
    }
}

// Where the series of `entry` stops in the window [start, end]: the position
// of the first period after the window, or of the first beyond its cap.
qsizetype seriesStop(const Series &series, qint64 start, qint64 end)
{
    int counted = 0;
    for (qsizetype i = 0; i < series.anchors.size(); ++i) {
        const qint64 msecs = series.anchors.msecs(i);
        if (msecs > end)
            return i;
        if (msecs < start)
            continue;
        if (++counted > series.cap)
            return i;
    }
    return series.anchors.size();
}

void addContributionPayments(QList<CalendarEventItem> &out, const CalendarSources &sources, const QDateTime &now,
                             const CalendarClock &clock)
{
    for (const URSSAFDeclaration &declaration : *sources.urssafDeclarations) {
        if (declaration.isPaid || !(declaration.cotisationAmount > 0))
            continue;
        const bool monthly = declaration.frequency == URSSAFDeclarationFrequency::monthly;
        const qint64 firstMonth = monthly ? declaration.periodIndex : 3 * (declaration.periodIndex - 1) + 1;
        QDateTime periodStart;
        if (firstMonth >= 1 && firstMonth <= 12 && declaration.year >= -9999 && declaration.year <= 9999)
            periodStart = clock.startOfDay(QDate(int(declaration.year), int(firstMonth), 1));
        if (!periodStart.isValid())
            periodStart = now;
        QDateTime payment = clock.addMonths(periodStart, monthly ? 1 : 4);
        if (!payment.isValid())
            payment = now;
        CalendarEventItem entry = makeEntry(
            payment, QStringLiteral("Cotisation URSSAF"), declaration.periodLabel(),
            DeclarationRows::amountDue(declaration),
            CalendarEventCategory::urssaf, accountingKey);
        entry.setLinkedURSSAFDeclarationID(declaration.id);
        out.append(std::move(entry));
    }
}

void addActivity(QList<CalendarEventItem> &out, const ProjectItem &project)
{
    QList<CalendarEventItem> events;
    events.reserve(project.events.size());
    for (const ProjectEvent &event : project.events) {
        CalendarEventItem entry =
            makeEntry(event.date, event.name, project.title, std::nullopt, CalendarEventCategory::projectEvent, projectsKey);
        entry.setLocation(event.location);
        entry.setDurationString(event.duration);
        entry.setLinkedProjectID(project.id);
        events.append(std::move(entry));
    }
    if (project.startDate) {
        CalendarEventItem start = makeEntry(*project.startDate, project.title, project.status, std::nullopt,
                                            CalendarEventCategory::projectStart, projectsKey);
        start.setLinkedProjectID(project.id);
        start.setSubEvents(std::move(events));
        out.append(std::move(start));
    } else if (events.size() == 1) {
        out.append(std::move(events.first()));
    } else if (events.size() > 1) {
        std::stable_sort(events.begin(), events.end(),
                         [](const CalendarEventItem &a, const CalendarEventItem &b) { return a.msecs() < b.msecs(); });
        CalendarEventItem group = makeEntry(events.first().date(), project.title,
                                            QString::number(events.size()) + QStringLiteral(" événements"),
                                            std::nullopt, CalendarEventCategory::projectEvent, projectsKey);
        group.setLinkedProjectID(project.id);
        group.setSubEvents(std::move(events));
        out.append(std::move(group));
    }
    if (project.endDate) {
        CalendarEventItem end = makeEntry(*project.endDate, QStringLiteral("Fin — ") + project.title, project.status,
                                          std::nullopt, CalendarEventCategory::projectEnd, projectsKey);
        end.setLinkedProjectID(project.id);
        out.append(std::move(end));
    }
}

void addPaymentsReceived(QList<CalendarEventItem> &out, const CommercialDocumentItem &document,
                         const RecordContext &context)
{
    if (document.kind != CommercialDocumentKind::invoice)
        return;
    const QString title = QStringLiteral("Encaissement — ") + document.number;
    if (!document.encaissements.isEmpty()) {
        for (const Encaissement &payment : document.encaissements) {
            CalendarEventItem entry = makeEntry(payment.date, title, context.client, payment.amount,
                                                CalendarEventCategory::encaissement, documentsKey);
            entry.setLinkedDocumentID(document.id);
            out.append(std::move(entry));
        }
    } else if (document.encaissementDate && textsEqual(context.text, u"payé")) {
        CalendarEventItem entry = makeEntry(*document.encaissementDate, title, context.client, netTotal(document),
                                            CalendarEventCategory::encaissement, documentsKey);
        entry.setLinkedDocumentID(document.id);
        out.append(std::move(entry));
    }
}

// The title of a purchase's entry: its stock item's, else its own product's.
QString purchaseTitle(const AccountingPurchaseItem &purchase, const BuildIndex &index)
{
    const StockItem *stock = purchase.linkedStockID ? index.stock().value(*purchase.linkedStockID) : nullptr;
    return stock                                  ? stock->title
           : !purchase.customProductName.isEmpty() ? purchase.customProductName
                                                    : QStringLiteral("Dépense");
}

void addPurchase(QList<CalendarEventItem> &out, const AccountingPurchaseItem &purchase, const QString &title)
{
    out.append(makeEntry(purchase.purchaseDate, title, purchase.supplier, purchase.priceTTC,
                         CalendarEventCategory::accountingPurchase, accountingKey));
}

constexpr int occurrenceCap = 500;

// The day that `steps` times addMonths(months) reaches from `day`: the same
// day of the month, brought back to the shorter months met on the way (and
// kept there). Years 1 to 9999.
QDate monthsLater(const QDate &day, int months, qint64 steps)
{
    const qint64 from = qint64(day.year()) * 12 + day.month() - 1;
    int dayOfMonth = day.day();
    // Once at 28 or below, every month has the day.
    for (qint64 i = 1; dayOfMonth > 28 && i <= steps; ++i) {
        const qint64 key = from + i * months;
        dayOfMonth = std::min(dayOfMonth, QDate(int(key / 12), int(key % 12) + 1, 1).daysInMonth());
    }
    const qint64 key = from + steps * months;
    return QDate(int(key / 12), int(key % 12) + 1, dayOfMonth);
}

// Whether one of the `steps` occurrences after `day` (each `months` later, at
// `time`) falls at a time the clock's zone skips.
bool skippedOnTheWay(const CalendarClock &clock, const QDate &day, const QTime &time, int months, qint64 steps)
{
    const qint64 base = qint64(day.year()) * 12 + day.month() - 1;
    const qint64 timeOfDay = time.msecsSinceStartOfDay();
    const QDate last = monthsLater(day, months, steps);
    const qint64 lastLocal = (last.toJulianDay() - julianDayOf1970) * msecsPerDay + timeOfDay;
    const qint64 firstLocal = (day.toJulianDay() - julianDayOf1970) * msecsPerDay + timeOfDay;
    for (const CalendarClock::Skipped &skipped : clock.skippedUntil(lastLocal)) {
        if (skipped.to <= firstLocal)
            continue;
        if (skipped.from > lastLocal)
            break;
        // The days whose `time` lies in the stretch.
        const qint64 after = skipped.from - timeOfDay;
        for (qint64 d = floorDiv(after + msecsPerDay - 1, msecsPerDay); d * msecsPerDay + timeOfDay < skipped.to; ++d) {
            const QDate candidate = QDate::fromJulianDay(d + julianDayOf1970);
            const qint64 key = qint64(candidate.year()) * 12 + candidate.month() - 1;
            if (key <= base || (key - base) % months != 0 || (key - base) / months > steps)
                continue;
            if (monthsLater(day, months, (key - base) / months) == candidate)
                return true;
        }
    }
    return false;
}

// The colour of a personal event's entries: its tag's, else grey.
QString personalHex(const CustomCalendarEvent &event, const BuildIndex &index)
{
    const CustomCalendarTag *tag = event.customTagID ? index.tags().value(*event.customTagID) : nullptr;
    return tag ? tag->hexColor : CalendarEntries::personalGrey;
}

// The occurrences of a repeating personal event from `rangeStart` to
// `rangeEnd`, at most `occurrenceCap` of them counted from the range's start.
void addOccurrences(QList<CalendarEventItem> &out, std::vector<Cut> &cuts, const CustomCalendarEvent &event,
                    const QString &hex, const QDateTime &rangeStart, const QDateTime &rangeEnd,
                    const CalendarClock &clock, qint32 cut)
{
    const qint64 start = rangeStart.toMSecsSinceEpoch();
    const qint64 last = rangeEnd.toMSecsSinceEpoch();
    const QString &rule = *event.recurrence;
    int months = 0;
    qint64 days = 7;
    if (rule == QLatin1String("daily"))
        days = 1;
    else if (rule == QLatin1String("monthly"))
        months = 1;
    else if (rule == QLatin1String("yearly"))
        months = 12;
    const qint64 first = event.date.toMSecsSinceEpoch();
    if (first > last)
        return;
    const QTime time = clock.localTime(first);
    QDate day = clock.localDay(first);
    QDateTime occurrence = asUtc(event.date);
    // Occurrences before the window are not shown and not counted: a daily
    // event created long ago still shows this week. They are stepped over
    // on the count of days or months.
    if (months == 0 && first < start) {
        const qint64 behind = clock.localDay(start).toJulianDay() - day.toJulianDay();
        const qint64 steps = behind / days - 1;
        if (steps > 0) {
            day = day.addDays(steps * days);
            occurrence = clock.instant(day, time);
        }
    } else if (months > 0 && first < start) {
        const QDate target = clock.localDay(start);
        const qint64 from = qint64(day.year()) * 12 + day.month() - 1;
        const qint64 steps = (qint64(target.year()) * 12 + target.month() - 1 - from) / months - 1;
        if (steps > 0 && day.year() >= 1 && target.year() <= 9999) {
            // An occurrence on the way at a time the zone skips ends the
            // series there, as the steps would, before the window.
            if (skippedOnTheWay(clock, day, time, months, steps))
                return;
            day = monthsLater(day, months, steps);
            occurrence = clock.instant(day, time);
        }
    }
    int added = 0;
    // The occurrences share the first one's detail.
    std::optional<CalendarEventItem> firstMade;
    while (occurrence.isValid() && added < occurrenceCap) {
        const qint64 msecs = occurrence.toMSecsSinceEpoch();
        if (msecs > last)
            break;
        if (msecs >= start) {
            if (firstMade) {
                CalendarEventItem entry = *firstMade;
                entry.setDate(occurrence);
                out.append(std::move(entry));
            } else {
                firstMade = customEventEntry(occurrence, event, hex);
                out.append(*firstMade);
            }
            cuts.push_back(Cut{cut, 0});
            ++added;
        }
        day = months == 0 ? day.addDays(days) : day.addMonths(months);
        const QDateTime next = clock.instant(day, time);
        if (!next.isValid() || next.toMSecsSinceEpoch() <= msecs)
            break;
        occurrence = next;
    }
}

// A personal event's entries: once, or its occurrences in the window and, for
// a month shown before the window, in that month too (`monthStart` to
// `monthEnd`, invalid when none), each range counting its own cap.
void addPersonalEvent(QList<CalendarEventItem> &out, std::vector<Cut> &cuts, const CustomCalendarEvent &event,
                      const QString &hex, const QDateTime &windowStart, const QDateTime &horizon,
                      const QDateTime &monthStart, const QDateTime &monthEnd, const CalendarClock &clock)
{
    if (!event.recurrence) {
        // Its one entry is always kept: no cut.
        out.append(customEventEntry(event.date, event, hex));
        return;
    }
    if (!event.date.isValid())
        return;
    addOccurrences(out, cuts, event, hex, windowStart, horizon, clock, Cut::inWindow);
    if (monthStart.isValid() && monthEnd.isValid())
        addOccurrences(out, cuts, event, hex, monthStart, monthEnd, clock, Cut::beforeWindow);
}

// The identifiers of the entries made by one build: those of the process,
// counted, so that they are distinct within the build and from the entries
// of earlier builds.
class Identifiers
{
public:
    // Those of the entries from `from` on.
    void assign(QList<CalendarEventItem> &entries, qsizetype from)
    {
        for (qsizetype i = from; i < entries.size(); ++i) {
            CalendarEventItem &entry = entries[i];
            entry.setId(CalendarEventItem::nextBuildId());
            if (!entry.subEvents().isEmpty()) {
                for (CalendarEventItem &sub : entry.editSubEvents())
                    sub.setId(CalendarEventItem::nextBuildId());
            }
        }
    }
};

inline bool sameID(const QUuid &a, const QUuid &b)
{
    static_assert(sizeof(QUuid) == 16);
    return std::memcmp(&a, &b, sizeof(QUuid)) == 0;
}

} // namespace CalendarEntriesDetail

CalendarEventItem customEventEntry(const QDateTime &date, const CustomCalendarEvent &event, const QString &hex)
{
    using namespace CalendarEntriesDetail;
    CalendarEventItem entry = makeEntry(date, event.title, event.notes, std::nullopt, CalendarEventCategory::projectEvent,
                                        customKey);
    entry.setCustomTagHex(hex);
    entry.setCustomEventID(event.id);
    return entry;
}

// Parts ---------------------------------------------------------------------------------------------

namespace CalendarEntriesDetail {

// The lists a part read, kept as shared copies: a list the store changed since
// no longer shares its data with the copy.
enum SourceList : unsigned {
    documentsList = 1u << 0,
    clientsList = 1u << 1,
    statusesList = 1u << 2,
    subscriptionsList = 1u << 3,
    declarationsList = 1u << 4,
    projectsList = 1u << 5,
    purchasesList = 1u << 6,
    stockList = 1u << 7,
    personalEventsList = 1u << 8,
    tagsList = 1u << 9,
};

// A part's copies of the lists it read, taken and compared list by list.
struct SourceCopies : CalendarSourceCopies
{
    void take(const CalendarSources &sources, unsigned lists)
    {
        const auto copy = [lists](auto &to, const auto *from, unsigned list) {
            if (lists & list)
                to = *from;
        };
        copy(documents, sources.documents, documentsList);
        copy(clients, sources.clients, clientsList);
        copy(quoteStatuses, sources.quoteStatuses, statusesList);
        copy(invoiceStatuses, sources.invoiceStatuses, statusesList);
        copy(recurringPurchases, sources.recurringPurchases, subscriptionsList);
        copy(urssafDeclarations, sources.urssafDeclarations, declarationsList);
        copy(projects, sources.projects, projectsList);
        copy(accountingPurchases, sources.accountingPurchases, purchasesList);
        copy(stockItems, sources.stockItems, stockList);
        copy(customCalendarEvents, sources.customCalendarEvents, personalEventsList);
        copy(customCalendarTags, sources.customCalendarTags, tagsList);
    }

    // Whether one of the lists is held here alone, and goes when these go.
    bool holdsLastCopy() const
    {
        const auto last = [](const auto &list) { return !list.isEmpty() && list.isDetached(); };
        return last(documents) || last(clients) || last(quoteStatuses) || last(invoiceStatuses)
               || last(recurringPurchases) || last(urssafDeclarations) || last(projects)
               || last(accountingPurchases) || last(stockItems) || last(customCalendarEvents)
               || last(customCalendarTags);
    }

    bool sameAs(const CalendarSources &sources, unsigned lists) const
    {
        bool same = true;
        const auto check = [&](const auto &kept, const auto *now, unsigned list) {
            if ((lists & list) && !kept.isSharedWith(*now))
                same = false;
        };
        check(documents, sources.documents, documentsList);
        check(clients, sources.clients, clientsList);
        check(quoteStatuses, sources.quoteStatuses, statusesList);
        check(invoiceStatuses, sources.invoiceStatuses, statusesList);
        check(recurringPurchases, sources.recurringPurchases, subscriptionsList);
        check(urssafDeclarations, sources.urssafDeclarations, declarationsList);
        check(projects, sources.projects, projectsList);
        check(accountingPurchases, sources.accountingPurchases, purchasesList);
        check(stockItems, sources.stockItems, stockList);
        check(customCalendarEvents, sources.customCalendarEvents, personalEventsList);
        check(customCalendarTags, sources.customCalendarTags, tagsList);
        return same;
    }
};

// Lists a part no longer reads are let go on a worker when it held their last
// copy: the store has moved on, and freeing thousands of records would hold
// the thread longer than the build.
void release(SourceCopies &copies)
{
    SourceCopies old = std::exchange(copies, SourceCopies());
    if (old.holdsLastCopy())
        QThreadPool::globalInstance()->start([old = std::move(old)]() mutable { old = SourceCopies(); });
}

enum PartKind { invoicesDue, quotesExpiring, subscriptionPayments, shownMonthPayments, contributionPayments, activities,
                paymentsReceived, purchases, personalEvents, partCount };

// The lists each part reads; the order of the parts is the order of entries at one instant.
constexpr std::array<unsigned, partCount> partLists{
    documentsList | clientsList | statusesList,
    documentsList | clientsList | statusesList,
    subscriptionsList,
    subscriptionsList,
    declarationsList,
    projectsList,
    documentsList | clientsList | statusesList,
    purchasesList | stockList,
    personalEventsList | tagsList,
};

// The list of each part's records; the others are what their contexts read.
constexpr std::array<unsigned, partCount> recordLists{
    documentsList, documentsList, subscriptionsList, subscriptionsList, declarationsList,
    projectsList,  documentsList, purchasesList,     personalEventsList,
};

} // namespace CalendarEntriesDetail

namespace CalendarEntriesDetail {

// What one record's make function fills: the part's entries (appended), the
// cuts of those entries (none, or one each), its series (the subscriptions)
// and the context it reads.
struct Made
{
    QList<CalendarEventItem> &entries;
    std::vector<Cut> &cuts;
    Series &series;
    const RecordContext &context;
};

// The records of one list as the parts of one build see them: the parts
// reading the same list (the documents) work out each record's context and
// compare it with its kept copy once.
template<class Record>
class RecordViews
{
public:
    explicit RecordViews(const QList<Record> &records)
        : m_records(records)
    {
    }
    const QList<Record> &records() const { return m_records; }
    template<class Context>
    const RecordContext &context(qsizetype position, Context contextOf)
    {
        if (m_contexts.empty())
            m_contexts.resize(size_t(m_records.size()));
        std::optional<RecordContext> &context = m_contexts[size_t(position)];
        if (!context)
            context = contextOf(m_records.at(position));
        return *context;
    }
    bool sameAs(qsizetype position, const Record *kept)
    {
        // The same record of a list the store did not change.
        if (kept == &m_records.at(position))
            return true;
        if (m_compared.empty())
            m_compared.resize(size_t(m_records.size()), {nullptr, false});
        auto &[compared, same] = m_compared[size_t(position)];
        if (compared != kept) {
            compared = kept;
            same = *kept == m_records.at(position);
        }
        return same;
    }
    // The positions where the records differ from `previous`, a list of the
    // same length; found once for the parts that read the same lists.
    const std::vector<qsizetype> &changedFrom(const QList<Record> &previous)
    {
        if (!m_changes || m_changesFrom != previous.constData()) {
            m_changes.emplace();
            m_changesFrom = previous.constData();
            for (qsizetype p = 0; p < m_records.size(); ++p) {
                if (!sameAs(p, &previous.at(p)))
                    m_changes->push_back(p);
            }
        }
        return *m_changes;
    }

private:
    const QList<Record> &m_records;
    std::vector<std::optional<RecordContext>> m_contexts;
    std::vector<std::pair<const Record *, bool>> m_compared;
    std::optional<std::vector<qsizetype>> m_changes;
    const Record *m_changesFrom = nullptr;
};

// One entry of a part, in the part's order: by date, then as the part lays
// its entries out (by the position of their record, then as the record gave
// them).
struct Ref
{
    qint64 msecs;
    qint32 index;  // in the part's entries
    qint32 record; // the position of its record
};
static_assert(sizeof(Ref) == 16);

inline bool refBefore(const Ref &a, const Ref &b)
{
    return a.msecs != b.msecs ? a.msecs < b.msecs : a.index < b.index;
}

// The series of a subscription.
struct RecordSeries
{
    Series series;
};
static_assert(sizeof(RecordSeries) == 16);

} // namespace CalendarEntriesDetail

// The entries of one source, record after record in the order of the list the
// part read (kept in `copies`), each record's in the order it gave them. A
// record that did not change, and whose context did not, keeps its entries
// (and their identifiers) from one build to the next.
struct CalendarEntryParts::Part
{
    bool built = false;
    CalendarEntriesDetail::SourceCopies copies;
    // What the part depends on besides its lists: the window it was built
    // for, or (the declarations) the instant.
    qint64 from = 0;
    qint64 to = 0;
    // The personal events: the month shown before the window.
    qint64 monthFrom = 0;
    qint64 monthTo = 0;
    QList<CalendarEventItem> entries;
    // Where each record's entries start in `entries`, and one more: the end.
    std::vector<qint32> starts;
    // Each entry's cut, or none at all: every entry is always kept.
    std::vector<CalendarEntriesDetail::Cut> cuts;
    // Each record's context, as a position in `contexts` (few differ).
    std::vector<qint32> contextOf;
    QList<CalendarEntriesDetail::RecordContext> contexts;
    // The subscriptions: each record's series, or none while no record has one.
    std::vector<CalendarEntriesDetail::RecordSeries> series;

    // Appends the series of the record at `position`, the next one.
    void appendSeries(CalendarEntriesDetail::RecordSeries &&one, qsizetype position)
    {
        if (series.empty()) {
            if (one.series.anchors.isNull())
                return;
            series.resize(size_t(position));
        }
        series.push_back(std::move(one));
    }
    // Every entry, sorted.
    std::vector<CalendarEntriesDetail::Ref> order;

    void clear()
    {
        entries.clear();
        starts.clear();
        cuts.clear();
        contextOf.clear();
        contexts.clear();
        series.clear();
        order.clear();
    }

    CalendarEntriesDetail::Cut cutOf(qint32 index) const
    {
        return cuts.empty() ? CalendarEntriesDetail::Cut{} : cuts[size_t(index)];
    }

    // Takes the entries of each record again when the record and its context
    // did not change, makes the others, and sorts the new ones into the order.
    // `before` is the list of the last build (the one `starts` follows).
    // With `lookupsKept` (the lists the contexts read besides the records are
    // those of the last build), a record that did not change keeps its
    // context, as far as `contextHolds` says.
    // A change of a few records in place (none of them what other records'
    // contexts read, as `readByOthers` says) touches only their entries.
    template<class Record, class Context, class Make, class Holds, class Others>
    void update(CalendarEntriesDetail::RecordViews<Record> &views, CalendarEntriesDetail::Identifiers &identifiers,
                Context contextOf, Make make, bool lookupsKept, Holds contextHolds, const QList<Record> *before,
                Others readByOthers, bool withSeries)
    {
        using namespace CalendarEntriesDetail;
        const QList<Record> &records = views.records();
        const bool previousHolds = before && starts.size() == size_t(before->size()) + 1;
        if (previousHolds && lookupsKept && before->size() == records.size()
            && replace(views, identifiers, contextOf, make, *before, readByOthers, withSeries))
            return;
        const qsizetype previousCount = previousHolds ? before->size() : 0;
        Part was;
        if (previousHolds) {
            was.entries = std::exchange(entries, {});
            was.starts = std::move(starts);
            was.cuts = std::move(cuts);
            was.contextOf = std::move(this->contextOf);
            was.contexts = std::exchange(contexts, {});
            was.series = std::move(series);
            was.order = std::move(order);
        }
        clear();
        entries.reserve(was.entries.size());
        starts.reserve(size_t(records.size()) + 1);
        this->contextOf.reserve(size_t(records.size()));
        // Where each former entry went, -1 when it went away; its record's new position.
        std::vector<qint32> moved;
        std::vector<qint32> recordMoved;
        if (previousHolds) {
            moved.assign(size_t(was.entries.size()), -1);
            recordMoved.assign(size_t(previousCount), -1);
        }
        std::vector<bool> taken(size_t(previousCount), false);
        const bool owned = was.entries.isDetached();
        QHash<QUuid, qsizetype> byID; // of the former records, made if a record moved
        bool byIDMade = false;
        bool keptInOrder = true;
        qsizetype lastKept = -1;
        std::vector<Cut> madeCuts;
        std::vector<Ref> fresh;
        // Once an entry has a cut, every entry has one.
        bool withCuts = false;
        const auto startCuts = [&](qsizetype count) {
            if (!withCuts)
                cuts.assign(size_t(count), Cut{});
            withCuts = true;
        };
        // The kept records keep their contexts where they are.
        contexts = std::move(was.contexts);
        const auto contextIndex = [this](const RecordContext &context) {
            // Records in a row mostly share their context (a tag's colour).
            if (!contexts.isEmpty() && contexts.constLast() == context)
                return qint32(contexts.size() - 1);
            contexts.append(context);
            return qint32(contexts.size() - 1);
        };
        for (qsizetype p = 0; p < records.size(); ++p) {
            const Record &record = records.at(p);
            qsizetype q = -1;
            if (p < previousCount && !taken[size_t(p)] && before->at(p).id == record.id) {
                q = p;
            } else if (previousCount > 0) {
                if (!byIDMade) {
                    byID.reserve(previousCount);
                    for (qsizetype r = 0; r < previousCount; ++r) {
                        if (!byID.contains(before->at(r).id))
                            byID.insert(before->at(r).id, r);
                    }
                    byIDMade = true;
                }
                const auto found = byID.constFind(record.id);
                if (found != byID.cend() && !taken[size_t(*found)])
                    q = *found;
            }
            const auto kept = [&] {
                if (!views.sameAs(p, &before->at(q)))
                    return false;
                const RecordContext &context = contexts.at(was.contextOf[size_t(q)]);
                return lookupsKept ? contextHolds(record, context) : context == views.context(p, contextOf);
            };
            const qint32 first = qint32(entries.size());
            starts.push_back(first);
            if (q >= 0 && kept()) {
                taken[size_t(q)] = true;
                if (q <= lastKept)
                    keptInOrder = false;
                lastKept = q;
                recordMoved[size_t(q)] = qint32(p);
                const qint32 from = was.starts[size_t(q)];
                const qint32 to = was.starts[size_t(q) + 1];
                if (!was.cuts.empty() && from < to)
                    startCuts(first);
                for (qint32 i = from; i < to; ++i) {
                    moved[size_t(i)] = qint32(entries.size());
                    // Moved, not copied: the entries' data stay untouched in memory.
                    if (owned)
                        entries.append(std::move(was.entries[i]));
                    else
                        entries.append(was.entries.at(i));
                    if (withCuts)
                        cuts.push_back(was.cutOf(i));
                }
                this->contextOf.push_back(was.contextOf[size_t(q)]);
                if (withSeries)
                    appendSeries(size_t(q) < was.series.size() ? std::move(was.series[size_t(q)]) : RecordSeries{}, p);
                continue;
            }
            const RecordContext &context = views.context(p, contextOf);
            this->contextOf.push_back(contextIndex(context));
            RecordSeries own;
            madeCuts.clear();
            Made out{entries, madeCuts, own.series, context};
            make(out, record);
            const qsizetype count = entries.size() - first;
            identifiers.assign(entries, first);
            if (!madeCuts.empty())
                startCuts(first);
            if (withCuts) {
                if (qsizetype(madeCuts.size()) == count)
                    cuts.insert(cuts.end(), madeCuts.cbegin(), madeCuts.cend());
                else
                    cuts.resize(size_t(entries.size()), Cut{});
            }
            if (withSeries)
                appendSeries(std::move(own), p);
            for (qint32 i = first; i < qint32(entries.size()); ++i)
                fresh.push_back(Ref{entries.at(i).msecs(), i, qint32(p)});
        }
        starts.push_back(qint32(entries.size()));
        compactContexts(records.size());
        contexts.squeeze();
        // Kept for long: no room beyond what was made.
        entries.squeeze();
        cuts.shrink_to_fit();
        if (!keptInOrder || !previousHolds) {
            order.clear();
            order.reserve(size_t(entries.size()));
            for (qsizetype p = 0; p < records.size(); ++p) {
                for (qint32 i = starts[size_t(p)]; i < starts[size_t(p) + 1]; ++i)
                    order.push_back(Ref{entries.at(i).msecs(), i, qint32(p)});
            }
            std::sort(order.begin(), order.end(), refBefore);
            return;
        }
        // The kept entries keep their order among themselves.
        std::sort(fresh.begin(), fresh.end(), refBefore);
        std::vector<Ref> keptRefs;
        keptRefs.reserve(was.order.size());
        for (const Ref &ref : was.order) {
            const qint32 at = moved[size_t(ref.index)];
            if (at >= 0)
                keptRefs.push_back(Ref{ref.msecs, at, recordMoved[size_t(ref.record)]});
        }
        was.order = {};
        order.reserve(keptRefs.size() + fresh.size());
        std::merge(keptRefs.begin(), keptRefs.end(), fresh.begin(), fresh.end(), std::back_inserter(order), refBefore);
    }

    // With the lists the contexts read as they were, a few records changed
    // in place (the same identifier at the same position) and giving as many
    // entries as before: their entries made again where they lie, their refs
    // taken out of the order and the new ones merged in. Else nothing is done.
    template<class Record, class Context, class Make, class Others>
    bool replace(CalendarEntriesDetail::RecordViews<Record> &views, CalendarEntriesDetail::Identifiers &identifiers,
                 Context contextOf, Make make, const QList<Record> &before, Others readByOthers, bool withSeries)
    {
        using namespace CalendarEntriesDetail;
        const QList<Record> &records = views.records();
        const std::vector<qsizetype> &changed = views.changedFrom(before);
        if (changed.size() * 8 >= size_t(records.size()))
            return false;
        for (const qsizetype p : changed) {
            if (!(records.at(p).id == before.at(p).id) || readByOthers(records.at(p)) || readByOthers(before.at(p)))
                return false;
        }
        // Made aside first: a record giving another number of entries takes the whole way.
        QList<CalendarEventItem> made;
        std::vector<Cut> madeCuts;
        std::vector<RecordSeries> madeSeries;
        std::vector<qint32> madeContexts;
        for (const qsizetype p : changed) {
            const qsizetype first = made.size();
            const qsizetype cutsBefore = qsizetype(madeCuts.size());
            const RecordContext &context = views.context(p, contextOf);
            RecordSeries own;
            Made out{made, madeCuts, own.series, context};
            make(out, records.at(p));
            const qsizetype count = made.size() - first;
            if (count != starts[size_t(p) + 1] - starts[size_t(p)])
                return false;
            const qsizetype cutCount = qsizetype(madeCuts.size()) - cutsBefore;
            if (cutCount > 0 && (cuts.empty() || cutCount != count))
                return false;
            if (cutCount == 0 && !cuts.empty())
                madeCuts.resize(madeCuts.size() + size_t(count), Cut{});
            madeSeries.push_back(std::move(own));
            madeContexts.push_back(qint32(contexts.size() + qsizetype(madeContexts.size())));
        }
        identifiers.assign(made, 0);
        std::vector<size_t> gone;
        std::vector<Ref> fresh;
        qsizetype next = 0;
        for (size_t c = 0; c < changed.size(); ++c) {
            const qsizetype p = changed[c];
            for (qint32 i = starts[size_t(p)]; i < starts[size_t(p) + 1]; ++i) {
                // The former entry is found by its place in the order.
                const Ref probe{entries.at(i).msecs(), i, qint32(p)};
                const auto at = std::lower_bound(order.cbegin(), order.cend(), probe, refBefore);
                if (at != order.cend() && at->index == i)
                    gone.push_back(size_t(at - order.cbegin()));
                entries[i] = made.at(next);
                if (!cuts.empty())
                    cuts[size_t(i)] = madeCuts[size_t(next)];
                fresh.push_back(Ref{entries.at(i).msecs(), i, qint32(p)});
                ++next;
            }
            contexts.append(views.context(p, contextOf));
            this->contextOf[size_t(p)] = madeContexts[c];
            if (withSeries) {
                if (series.empty() && !madeSeries[c].series.anchors.isNull())
                    series.resize(size_t(records.size()));
                if (!series.empty())
                    series[size_t(p)] = std::move(madeSeries[c]);
            }
        }
        std::sort(gone.begin(), gone.end());
        if (!gone.empty()) {
            size_t write = gone.front();
            size_t skip = 0;
            for (size_t read = gone.front(); read < order.size(); ++read) {
                if (skip < gone.size() && gone[skip] == read) {
                    ++skip;
                    continue;
                }
                order[write++] = order[read];
            }
            order.resize(write);
        }
        // Merged from the back, in place.
        std::sort(fresh.begin(), fresh.end(), refBefore);
        size_t read = order.size();
        order.resize(order.size() + fresh.size());
        size_t write = order.size();
        for (size_t f = fresh.size(); f > 0;) {
            if (read > 0 && refBefore(fresh[f - 1], order[read - 1]))
                order[--write] = order[--read];
            else
                order[--write] = fresh[--f];
        }
        compactContexts(records.size());
        return true;
    }

    // The contexts no record reads any more go once they are many.
    void compactContexts(qsizetype records)
    {
        using namespace CalendarEntriesDetail;
        if (contexts.size() <= records + 64)
            return;
        std::vector<qint32> renumbered(size_t(contexts.size()), -1);
        QList<RecordContext> used;
        for (qint32 &c : contextOf) {
            if (renumbered[size_t(c)] < 0) {
                renumbered[size_t(c)] = qint32(used.size());
                used.append(contexts.at(c));
            }
            c = renumbered[size_t(c)];
        }
        contexts = std::move(used);
    }

    // One record's worth of entries made again at each build.
    template<class MakeAll>
    void remake(CalendarEntriesDetail::Identifiers &identifiers, MakeAll make)
    {
        using namespace CalendarEntriesDetail;
        clear();
        make(entries);
        entries.squeeze();
        identifiers.assign(entries, 0);
        starts = {0, qint32(entries.size())};
        contextOf = {0};
        contexts = {RecordContext()};
        for (qint32 i = 0; i < qint32(entries.size()); ++i)
            order.push_back(Ref{entries.at(i).msecs(), i, 0});
        std::stable_sort(order.begin(), order.end(), refBefore);
    }
};


CalendarEntryParts::CalendarEntryParts(SubscriptionWalks *walks)
    // The window follows the time: a month back (a clock set back) and a
    // quarter ahead are walked; the shown month goes either way, a year.
    : m_ownWalks(walks ? nullptr : std::make_unique<SubscriptionWalks>(31, 92))
    , m_walks(walks ? walks : m_ownWalks.get())
    , m_monthWalks(std::make_unique<SubscriptionWalks>())
    , m_names(std::make_unique<Names>())
{
    for (auto &part : m_parts)
        part = std::make_unique<Part>();
}

CalendarEntryParts::~CalendarEntryParts() = default;
CalendarEntryParts::CalendarEntryParts(CalendarEntryParts &&) noexcept = default;
CalendarEntryParts &CalendarEntryParts::operator=(CalendarEntryParts &&) noexcept = default;

void CalendarEntryParts::build(const CalendarSources &sources, const QDateTime &now, const CalendarClock &clock,
                               QList<CalendarEventItem> &result, const PaymentRange &range)
{
    using namespace CalendarEntriesDetail;
    static_assert(partCount == std::tuple_size_v<decltype(m_parts)>);
    QDateTime windowStart = clock.addMonths(now, -3);
    if (!windowStart.isValid())
        windowStart = now;
    QDateTime windowEnd = clock.addMonths(now, 120);
    if (!windowEnd.isValid())
        windowEnd = now;
    QDateTime horizon = clock.addMonths(now, 12);
    if (!horizon.isValid())
        horizon = now;
    // The windowed parts are built for whole days around the window and kept
    // through the day; the merge cuts them to the window of this instant. A
    // personal event's 500 occurrences are out of reach of such a window
    // (fifteen months and two days, one a day at most), so cutting afterwards
    // keeps exactly what a build for the window would make.
    const auto dayBefore = [&clock](const QDateTime &instant) {
        const QDateTime day = clock.startOfDay(clock.localDay(instant));
        return day.isValid() && day <= instant ? day : instant;
    };
    const auto dayAfter = [&clock](const QDateTime &instant) {
        const QDateTime day = clock.startOfDay(clock.localDay(instant).addDays(1));
        return day.isValid() && day >= instant ? day : instant;
    };
    const QDateTime wideStart = dayBefore(windowStart);
    const QDateTime wideEnd = dayAfter(windowEnd);
    const QDateTime wideHorizon = dayAfter(horizon);
    // A month shown before the window holds the occurrences of the repeating
    // personal events too, up to the window (where its own entries take over).
    QDateTime shownMonthStart;
    QDateTime shownMonthEnd;
    if (range.shownMonth && range.shownMonth->isValid()) {
        const QDate first(range.shownMonth->year(), range.shownMonth->month(), 1);
        const QDateTime monthStart = clock.startOfDay(first);
        const QDateTime nextMonth = clock.startOfDay(first.addMonths(1));
        if (monthStart.isValid() && nextMonth.isValid() && monthStart < wideStart) {
            shownMonthStart = monthStart;
            shownMonthEnd = std::min(nextMonth.addMSecs(-1), dayAfter(windowStart));
        }
    }

    std::optional<BuildIndex> index;
    const auto lookups = [&]() -> const BuildIndex & {
        if (!index)
            index.emplace(sources, *m_names);
        return *index;
    };
    const auto documentContext = [&](const CommercialDocumentItem &document) {
        const BuildIndex &found = lookups();
        return RecordContext{found.statusName(document), found.clientText(document), found.isInvoicedQuote(document)};
    };
    // With the same names, a document that did not change keeps its context
    // unless an invoice came to name it or left it.
    const auto documentContextHolds = [&](const CommercialDocumentItem &document, const RecordContext &context) {
        return context.invoiced == lookups().isInvoicedQuote(document);
    };
    const auto contextHolds = [](const auto &, const RecordContext &) { return true; };
    // An invoice naming a quote is what the quotes' contexts read.
    const auto namesQuote = [](const CommercialDocumentItem &document) {
        return document.kind == CommercialDocumentKind::invoice && document.linkedQuoteID.has_value();
    };
    const auto readByNone = [](const auto &) { return false; };
    const auto noContext = [](const auto &) { return RecordContext(); };
    Identifiers identifiers;
    RecordViews documents(*sources.documents);
    RecordViews subscriptions(*sources.recurringPurchases);
    RecordViews projects(*sources.projects);
    RecordViews purchaseRecords(*sources.accountingPurchases);
    RecordViews personal(*sources.customCalendarEvents);
    m_partsBuilt = 0;

    // Where the merge keeps an entry of a part built for a wider window than
    // this instant's.
    const qint64 start = windowStart.toMSecsSinceEpoch();
    std::array<qint64, partCount> ends{};
    ends[subscriptionPayments] = windowEnd.toMSecsSinceEpoch();
    ends[shownMonthPayments] = windowEnd.toMSecsSinceEpoch();
    ends[personalEvents] = horizon.toMSecsSinceEpoch();
    const auto kept = [&](int kind, const Ref &ref) {
        const Part &part = *m_parts[size_t(kind)];
        const Cut cut = part.cutOf(ref.index);
        if (cut.series == Cut::always)
            return true;
        if (cut.series == Cut::beforeWindow)
            return ref.msecs < start;
        if (ref.msecs < start)
            return false;
        if (cut.series == Cut::inWindow)
            return ref.msecs <= ends[size_t(kind)];
        return cut.anchor < part.series[size_t(ref.record)].series.stop;
    };

    // The two parts of the payments are one source.
    bool paymentsMade = false;
    // Where each series stops for this instant's window (it moves at each build).
    const auto stopSeries = [&](int kind) {
        for (RecordSeries &payments : m_parts[size_t(kind)]->series)
            payments.series.stop = qint32(seriesStop(payments.series, start, ends[size_t(kind)]));
    };
    // The subscription payments of a stretch of the window, made again when
    // the stretch or the subscriptions changed.
    const auto makePayments = [&](int kind, qint64 from, qint64 to, SubscriptionWalks &walks) {
        Part &part = *m_parts[size_t(kind)];
        const unsigned lists = partLists[size_t(kind)];
        if (part.built && part.from == from && part.to == to && (from > to || part.copies.sameAs(sources, lists)))
            return;
        paymentsMade = true;
        if (part.from != from || part.to != to)
            part.clear();
        if (from <= to) {
            const QDateTime rangeStart = QDateTime::fromMSecsSinceEpoch(from, Qt::UTC);
            const QDateTime rangeEnd = QDateTime::fromMSecsSinceEpoch(to, Qt::UTC);
            part.update(
                subscriptions, identifiers, noContext,
                [&](Made &made, const RecurringPurchase &subscription) {
                    addSubscriptionPayments(made.entries, made.cuts, made.series, subscription, rangeStart, rangeEnd,
                                            wideStart, wideEnd, walks);
                },
                true, contextHolds, part.built ? &part.copies.recurringPurchases : nullptr, readByNone, true);
        }
        stopSeries(kind);
        release(part.copies);
        if (from <= to)
            part.copies.take(sources, lists);
        part.from = from;
        part.to = to;
        part.built = true;
    };
    // Whether the stretch holds the next payments the list of coming entries shows.
    const qint64 nowMsecs = now.toMSecsSinceEpoch();
    const auto holdsComing = [&]() {
        const Part &part = *m_parts[subscriptionPayments];
        auto ref = std::lower_bound(part.order.cbegin(), part.order.cend(), nowMsecs,
                                    [](const Ref &r, qint64 msecs) { return r.msecs < msecs; });
        int coming = 0;
        for (; ref != part.order.cend() && coming < range.comingEntries; ++ref) {
            if (kept(subscriptionPayments, *ref))
                ++coming;
        }
        return coming >= range.comingEntries;
    };
    const auto buildPayments = [&]() {
        stopSeries(subscriptionPayments);
        stopSeries(shownMonthPayments);
        const qint64 from = wideStart.toMSecsSinceEpoch();
        const qint64 whole = wideEnd.toMSecsSinceEpoch();
        if (range.wholeWindow) {
            makePayments(subscriptionPayments, from, whole, *m_walks);
            makePayments(shownMonthPayments, 1, 0, *m_monthWalks);
            return;
        }
        // A month ahead holds the dashboard's cards and the rest of this month.
        std::vector<qint64> stretchEnds;
        const auto addEnd = [&](const QDateTime &instant) {
            const qint64 end = instant.isValid() ? std::min(dayAfter(instant).toMSecsSinceEpoch(), whole) : whole;
            if (stretchEnds.empty() || end > stretchEnds.back())
                stretchEnds.push_back(end);
        };
        addEnd(clock.addDays(now, 31));
        for (const int months : {3, 12, 36})
            addEnd(clock.addMonths(now, months));
        addEnd(wideEnd);
        // The stretch of the last build when nothing changed and it still holds them.
        const Part &part = *m_parts[subscriptionPayments];
        const bool same = part.built && part.from == from && part.copies.sameAs(sources, partLists[subscriptionPayments])
                          && std::find(stretchEnds.cbegin(), stretchEnds.cend(), part.to) != stretchEnds.cend();
        if (!(same && holdsComing())) {
            for (size_t step = 0; step < stretchEnds.size(); ++step) {
                makePayments(subscriptionPayments, from, stretchEnds[step], *m_walks);
                if (holdsComing())
                    break;
            }
        }
        // The shown month, where the stretch does not hold it.
        const qint64 stretchEnd = part.to;
        qint64 monthFrom = 1;
        qint64 monthTo = 0;
        if (range.shownMonth && range.shownMonth->isValid()) {
            const QDate first(range.shownMonth->year(), range.shownMonth->month(), 1);
            const QDateTime monthStart = clock.startOfDay(first);
            const QDateTime nextMonth = clock.startOfDay(first.addMonths(1));
            if (monthStart.isValid() && nextMonth.isValid()) {
                monthFrom = std::max(monthStart.toMSecsSinceEpoch(), stretchEnd + 1);
                monthTo = std::min(nextMonth.toMSecsSinceEpoch() - 1, whole);
            }
        }
        if (monthFrom > monthTo) {
            monthFrom = 1;
            monthTo = 0;
        }
        makePayments(shownMonthPayments, monthFrom, monthTo, *m_monthWalks);
    };

    for (int kind = 0; kind < partCount; ++kind) {
        if (kind == subscriptionPayments) {
            buildPayments();
            m_partsBuilt += paymentsMade ? 1 : 0;
            continue;
        }
        if (kind == shownMonthPayments)
            continue;
        Part &part = *m_parts[size_t(kind)];
        qint64 from = 0;
        qint64 to = 0;
        qint64 monthFrom = 0;
        qint64 monthTo = 0;
        if (kind == personalEvents) {
            from = wideStart.toMSecsSinceEpoch();
            to = wideHorizon.toMSecsSinceEpoch();
            if (shownMonthStart.isValid()) {
                monthFrom = shownMonthStart.toMSecsSinceEpoch();
                monthTo = shownMonthEnd.toMSecsSinceEpoch();
            }
        } else if (kind == contributionPayments) {
            from = to = now.toMSecsSinceEpoch();
        }
        const unsigned lists = partLists[size_t(kind)];
        if (part.built && part.from == from && part.to == to && part.monthFrom == monthFrom && part.monthTo == monthTo
            && part.copies.sameAs(sources, lists))
            continue;
        ++m_partsBuilt;
        // The lists the part reads besides its records, as they were at its last build.
        const bool lookupsKept = part.built && part.copies.sameAs(sources, lists & ~recordLists[size_t(kind)]);
        // Every entry of a windowed part depends on the window.
        if (part.from != from || part.to != to || part.monthFrom != monthFrom || part.monthTo != monthTo)
            part.clear();
        switch (PartKind(kind)) {
        case invoicesDue:
            part.update(documents, identifiers, documentContext,
                        [&](Made &made, const CommercialDocumentItem &document) {
                            addInvoiceDue(made.entries, document, made.context, clock);
                        },
                        lookupsKept, documentContextHolds, &part.copies.documents, namesQuote, false);
            break;
        case quotesExpiring:
            part.update(documents, identifiers, documentContext,
                        [&](Made &made, const CommercialDocumentItem &document) {
                            addQuoteExpiring(made.entries, document, made.context);
                        },
                        lookupsKept, documentContextHolds, &part.copies.documents, namesQuote, false);
            break;
        case contributionPayments:
            part.remake(identifiers, [&](QList<CalendarEventItem> &out) { addContributionPayments(out, sources, now, clock); });
            break;
        case activities:
            part.update(projects, identifiers, noContext,
                        [&](Made &made, const ProjectItem &project) { addActivity(made.entries, project); },
                        lookupsKept, contextHolds, &part.copies.projects, readByNone, false);
            break;
        case paymentsReceived:
            part.update(documents, identifiers, documentContext,
                        [&](Made &made, const CommercialDocumentItem &document) {
                            addPaymentsReceived(made.entries, document, made.context);
                        },
                        lookupsKept, documentContextHolds, &part.copies.documents, namesQuote, false);
            break;
        case purchases:
            part.update(
                purchaseRecords, identifiers,
                [&](const AccountingPurchaseItem &purchase) {
                    return RecordContext{purchaseTitle(purchase, lookups()), {}, false};
                },
                [&](Made &made, const AccountingPurchaseItem &purchase) {
                    addPurchase(made.entries, purchase, made.context.text);
                },
                lookupsKept, contextHolds, &part.copies.accountingPurchases, readByNone, false);
            break;
        case personalEvents:
            part.update(
                personal, identifiers,
                [&](const CustomCalendarEvent &event) {
                    return RecordContext{personalHex(event, lookups()), {}, false};
                },
                [&](Made &made, const CustomCalendarEvent &event) {
                    addPersonalEvent(made.entries, made.cuts, event, made.context.text, wideStart, wideHorizon,
                                     shownMonthStart, shownMonthEnd, clock);
                },
                lookupsKept, contextHolds, &part.copies.customCalendarEvents, readByNone, false);
            break;
        case subscriptionPayments:
        case shownMonthPayments:
        case partCount:
            break;
        }
        release(part.copies);
        part.copies.take(sources, lists);
        part.from = from;
        part.to = to;
        part.monthFrom = monthFrom;
        part.monthTo = monthTo;
        part.built = true;
    }

    // The parts cut to this instant's window, then merged by date; at one
    // instant the parts keep their order.
    std::array<const Ref *, partCount> heads{};
    std::array<const Ref *, partCount> tails{};
    qsizetype total = 0;
    for (int kind = 0; kind < partCount; ++kind) {
        const std::vector<Ref> &order = m_parts[size_t(kind)]->order;
        total += qsizetype(order.size());
        heads[size_t(kind)] = order.data();
        tails[size_t(kind)] = order.data() + order.size();
        while (heads[size_t(kind)] != tails[size_t(kind)] && !kept(kind, *heads[size_t(kind)]))
            ++heads[size_t(kind)];
    }
    // Written over the previous result: an entry already in its place (the
    // same data: the same entry of a record kept as it was) is not written
    // again, which spares most of the merge after a change of a few records.
    result.reserve(total);
    qsizetype written = 0;
    for (;;) {
        int best = -1;
        qint64 bestMsecs = 0;
        for (int kind = 0; kind < partCount; ++kind) {
            const Ref *head = heads[size_t(kind)];
            if (head != tails[size_t(kind)] && (best < 0 || head->msecs < bestMsecs)) {
                best = kind;
                bestMsecs = head->msecs;
            }
        }
        if (best < 0)
            break;
        const Ref *&head = heads[size_t(best)];
        const CalendarEventItem &entry = m_parts[size_t(best)]->entries.at(head->index);
        if (written == result.size())
            result.append(entry);
        else if (std::as_const(result).at(written).dataKey() != entry.dataKey())
            result[written] = entry;
        ++written;
        ++head;
        while (head != tails[size_t(best)] && !kept(best, *head))
            ++head;
    }
    if (written < result.size())
        result.remove(written, result.size() - written);
}

QList<CalendarEventItem> buildCalendarEvents(const CalendarSources &sources, const QDateTime &now,
                                             const CalendarClock &clock, SubscriptionWalks *walks,
                                             const PaymentRange &range)
{
    CalendarEntryParts parts(walks);
    QList<CalendarEventItem> result;
    parts.build(sources, now, clock, result, range);
    return result;
}
