#pragma once

// The calendar entries: one dated occurrence taken from a record of the
// session (an invoice falling due, a quote expiring, a subscription payment, a
// contribution payment, an activity's start, events and end, a payment
// received, a purchase) or from a personal event. Entries are never stored:
// buildCalendarEvents makes them all again from the records.
//
//   CalendarClock clock;                       // the system's time zone
//   const auto entries = buildCalendarEvents(CalendarSources::of(store), now, clock);

#include "model/enums.h"
#include "subscriptions/subscription_dates.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QTimeZone>
#include <QUuid>

#include <array>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>
#include <optional>

class AppDataStore;
struct AppDatabase;
struct AccountingPurchaseItem;
struct ClientItem;
struct CommercialDocumentItem;
struct CustomCalendarEvent;
struct CustomCalendarTag;
struct ProjectItem;
struct RecurringPurchase;
struct StockItem;
struct TagItem;
struct URSSAFDeclaration;

namespace CalendarEntries {
// The menu key of a personal event's entries.
inline const QString personalMenuKey = QStringLiteral("custom");
} // namespace CalendarEntries

// An entry is a handle on data shared by its copies: the parts that keep a
// build's entries, the merged list and the views' copies hold one copy of
// each. What every entry has (identifier, instant, link, title) is kept in
// the entry's data; its subtitle, amount and colour in a detail that the
// entries of one record share (a subscription's payments); the fields few
// entries have (a project event's place and duration, an activity's events,
// a second link) in a side record of the detail.
class CalendarEventItem
{
public:
    CalendarEventItem();

    QUuid id() const;
    // UTC; invalid when set so.
    QDateTime date() const;
    const QString &title() const { return d->title; }
    const QString &subtitle() const;
    std::optional<double> amount() const;
    CalendarEventCategory category() const { return CalendarEventCategory(d->category); }
    const QString &linkedMenuKey() const;
    std::optional<QString> customTagHex() const;
    bool isAllDay() const { return d->flags & AllDay; }
    const QString &location() const;
    const QString &durationString() const;
    const QList<CalendarEventItem> &subEvents() const;
    // Milliseconds since 1970 of date(), the sort key.
    qint64 msecs() const { return d->msecs; }

    std::optional<QUuid> customEventID() const { return link(CustomEventLink); }
    std::optional<QUuid> recurringPurchaseID() const { return link(SubscriptionLink); }
    std::optional<QUuid> linkedProjectID() const { return link(ProjectLink); }
    std::optional<QUuid> linkedDocumentID() const { return link(DocumentLink); }
    std::optional<QUuid> linkedURSSAFDeclarationID() const { return link(DeclarationLink); }

    void setId(const QUuid &id);
    // Also sets msecs().
    void setDate(const QDateTime &date);
    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    void setAmount(std::optional<double> amount);
    void setCategory(CalendarEventCategory category);
    void setLinkedMenuKey(const QString &key);
    void setCustomTagHex(const std::optional<QString> &hex);
    void setIsAllDay(bool allDay);
    void setLocation(const QString &location);
    void setDurationString(const QString &duration);
    void setSubEvents(QList<CalendarEventItem> subEvents);
    // The sub-events to change in place.
    QList<CalendarEventItem> &editSubEvents();
    void setCustomEventID(const std::optional<QUuid> &id) { setLink(CustomEventLink, id); }
    void setRecurringPurchaseID(const std::optional<QUuid> &id) { setLink(SubscriptionLink, id); }
    void setLinkedProjectID(const std::optional<QUuid> &id) { setLink(ProjectLink, id); }
    void setLinkedDocumentID(const std::optional<QUuid> &id) { setLink(DocumentLink, id); }
    void setLinkedURSSAFDeclarationID(const std::optional<QUuid> &id) { setLink(DeclarationLink, id); }

    // What identifies the data while a handle holds it: the same key, the
    // same entry (a copy, not changed since).
    const void *dataKey() const { return d.constData(); }
    // Whether the two entries share their detail (the entries of one record).
    bool sharesDetailWith(const CalendarEventItem &other) const
    {
        return d->detail && d->detail.constData() == other.d->detail.constData();
    }

    bool isPersonal() const { return d->menuKey == PersonalKey; }

    // An identifier of this process's builds: distinct from every other one
    // this gives, and kept in half the room of another identifier.
    static QUuid nextBuildId();

private:
    enum Link : quint8 { CustomEventLink, SubscriptionLink, ProjectLink, DocumentLink, DeclarationLink, LinkCount,
                         NoLink = LinkCount };
    // The menu keys the calendar gives, by number; any other text is kept in the extra.
    enum MenuKey : quint8 { NoKey, PersonalKey, DocumentsKey, AccountingKey, ProjectsKey, OtherKey };
    enum Flag : quint8 {
        AllDay = 1,
        HasAmount = 2,
        HasTagHex = 4,
        // The tag colour is the personal grey, kept as this flag alone.
        GreyTagHex = 8,
        InvalidDate = 16,
        // The identifier is one of nextBuildId(), its second half kept in `id`.
        BuildId = 32,
        // Any other identifier, kept in the extra.
        OtherId = 64,
    };
    struct Extra;
    struct Detail;
    struct Data : QSharedData
    {
        quint8 category = 0;
        MenuKey menuKey = NoKey;
        // The one link most entries have is kept here, any other in the extra.
        Link linkKind = NoLink;
        quint8 flags = InvalidDate;
        quint64 id = 0;
        qint64 msecs = 0;
        QUuid link;
        QString title;
        QSharedDataPointer<Detail> detail;

        Data();
        Data(const Data &);
        ~Data();
    };
    std::optional<QUuid> link(Link kind) const;
    void setLink(Link kind, const std::optional<QUuid> &id);
    const Extra *extraOrNull() const;
    Detail &detail();
    Extra &extra();

    QSharedDataPointer<Data> d;
};
// A handle moves as its bytes.
Q_DECLARE_TYPEINFO(CalendarEventItem, Q_RELOCATABLE_TYPE);

namespace CalendarEntries {

inline const QString untaggedKey = QStringLiteral("custom_untagged");
inline const QString personalGrey = QStringLiteral("#8E8E93");

// "#FF453A" … for the nine categories.
QString categoryHex(CalendarEventCategory category);
// The entry's own colour text: its personal tag's, else its category's.
QString entryHex(const CalendarEventItem &entry);

} // namespace CalendarEntries

// Dates of the calendar in one time zone, with the zone's offsets remembered
// by the hour so that the thousands of entries of a build convert quickly.
class CalendarClock
{
public:
    // The system's time zone as it is now.
    CalendarClock();
    explicit CalendarClock(const QTimeZone &zone);

    const QTimeZone &zone() const { return m_zone; }
    // The calendar day of an instant; the stretch asked last answers at once.
    QDate localDay(qint64 msecs) const
    {
        if (m_lastSpan < m_spans.size()) {
            const Span &span = m_spans[m_lastSpan];
            if (msecs >= span.start && msecs < span.end)
                return dayOfLocal(msecs + qint64(span.offset) * 1000);
        }
        return dayOfLocal(msecs + qint64(offsetAt(msecs)) * 1000);
    }
    QDate localDay(const QDateTime &instant) const { return localDay(instant.toMSecsSinceEpoch()); }
    QTime localTime(qint64 msecs) const;
    // The instant of a wall-clock time; a time that the zone skips moves on by the gap.
    QDateTime instant(const QDate &day, const QTime &time) const;
    QDateTime startOfDay(const QDate &day) const { return instant(day, QTime(0, 0)); }
    // The same wall-clock time `days` calendar days later.
    QDateTime addDays(const QDateTime &from, qint64 days) const;
    QDateTime addMonths(const QDateTime &from, int months) const;
    // "yyyy-MM-dd" of an instant.
    QString dayKey(const QDateTime &instant) const;

    // A stretch of wall-clock time the zone skips: local milliseconds since
    // 1970, the end excluded.
    struct Skipped
    {
        qint64 from;
        qint64 to;
    };
    // Those from the year 1 to at least `untilLocalMsecs`, in order.
    const std::vector<Skipped> &skippedUntil(qint64 untilLocalMsecs) const;

private:
    int offsetAt(qint64 msecs) const;
    static QDate dayOfLocal(qint64 localMsecs)
    {
        constexpr qint64 msecsPerDay = 86400000;
        const qint64 days = localMsecs / msecsPerDay - (localMsecs % msecsPerDay < 0 ? 1 : 0);
        return QDate::fromJulianDay(days + 2440588);
    }

    // A stretch of time with one offset: between two transitions of the zone.
    struct Span
    {
        qint64 start;
        qint64 end; // excluded
        int offset;
    };

    QTimeZone m_zone;
    mutable std::vector<Span> m_spans; // learnt as asked, sorted by start
    mutable size_t m_lastSpan = 0;
    mutable std::vector<Skipped> m_skipped;
    mutable std::optional<qint64> m_skippedUntil;
};

// The record lists the entries come from, as the store holds them.
struct CalendarSources
{
    const QList<CommercialDocumentItem> *documents = nullptr;
    const QList<ClientItem> *clients = nullptr;
    const QList<TagItem> *quoteStatuses = nullptr;
    const QList<TagItem> *invoiceStatuses = nullptr;
    const QList<RecurringPurchase> *recurringPurchases = nullptr;
    const QList<URSSAFDeclaration> *urssafDeclarations = nullptr;
    const QList<ProjectItem> *projects = nullptr;
    const QList<AccountingPurchaseItem> *accountingPurchases = nullptr;
    const QList<StockItem> *stockItems = nullptr;
    const QList<CustomCalendarEvent> *customCalendarEvents = nullptr;
    const QList<CustomCalendarTag> *customCalendarTags = nullptr;

    static CalendarSources of(const AppDataStore &store);
    // The lists of a session file; the database must outlive the sources.
    static CalendarSources of(const AppDatabase &database);
};

// Copies of the lists the calendar reads, sharing their records with the
// store: what a build on a worker reads while the store moves on, and what
// a built part compares the store's lists with.
struct CalendarSourceCopies
{
    QList<CommercialDocumentItem> documents;
    QList<ClientItem> clients;
    QList<TagItem> quoteStatuses;
    QList<TagItem> invoiceStatuses;
    QList<RecurringPurchase> recurringPurchases;
    QList<URSSAFDeclaration> urssafDeclarations;
    QList<ProjectItem> projects;
    QList<AccountingPurchaseItem> accountingPurchases;
    QList<StockItem> stockItems;
    QList<CustomCalendarEvent> customCalendarEvents;
    QList<CustomCalendarTag> customCalendarTags;

    CalendarSourceCopies() = default;
    explicit CalendarSourceCopies(const CalendarSources &sources);
    CalendarSources sources() const;
};

// The payments of the subscriptions, walked once per subscription and kept
// while its dates (start, end, frequency, debit days, exceptional dates,
// pauses) stay the same: a subscription started years ago
// walks every period since its start, which is too slow to repeat at every
// rebuild. Give the same one to successive builds.
class SubscriptionWalks
{
public:
    // A walk goes that many days before and after what was asked, so that a
    // window that moves does not walk again at each rebuild.
    explicit SubscriptionWalks(int daysBefore = 366, int daysAfter = 366);
    ~SubscriptionWalks();
    SubscriptionWalks(const SubscriptionWalks &) = delete;
    SubscriptionWalks &operator=(const SubscriptionWalks &) = delete;
    SubscriptionWalks(SubscriptionWalks &&) = default;
    SubscriptionWalks &operator=(SubscriptionWalks &&) = default;

    using Anchor = SubscriptionDates::PeriodPayment;

    struct Walk;
    // The periods of one walk, shared by those that hold it: their instants
    // in one block, their flags only when a period is exceptional or paused.
    class Periods
    {
    public:
        Periods() = default;
        explicit Periods(Walk *walk);
        Periods(const Periods &other);
        Periods(Periods &&other) noexcept : m_walk(std::exchange(other.m_walk, nullptr)) {}
        Periods &operator=(const Periods &other);
        Periods &operator=(Periods &&other) noexcept;
        ~Periods();

        qsizetype size() const;
        qint64 msecs(qsizetype i) const;
        Anchor at(qsizetype i) const;
        bool isNull() const { return !m_walk; }
        Walk *walk() const { return m_walk; }

        class const_iterator
        {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Anchor;
            using difference_type = qsizetype;
            using pointer = void;
            using reference = Anchor;
            const_iterator(const Periods *periods, qsizetype i) : m_periods(periods), m_i(i) {}
            Anchor operator*() const { return m_periods->at(m_i); }
            const_iterator &operator++()
            {
                ++m_i;
                return *this;
            }
            bool operator==(const const_iterator &other) const { return m_i == other.m_i; }
            bool operator!=(const const_iterator &other) const { return m_i != other.m_i; }

        private:
            const Periods *m_periods;
            qsizetype m_i;
        };
        const_iterator begin() const { return const_iterator(this, 0); }
        const_iterator end() const { return const_iterator(this, size()); }

    private:
        Walk *m_walk = nullptr;
    };

    // The periods of the subscription in order, to the first payment after
    // `until` or after its end date; from its start, or from a period early
    // enough to hold every payment from `from` on (the earlier ones are
    // stepped over, not placed).
    Periods anchors(const RecurringPurchase &subscription, const QDateTime &from, const QDateTime &until);

private:
    QHash<QUuid, Periods> m_walks;
    qint64 m_before;
    qint64 m_after;
};

// Which subscription payments of the window (three months back, ten years
// ahead) a build makes: all of them, or what the screens show: the stretch
// from the window's start to a month ahead (the dashboard's cards), further
// until it holds the next `comingEntries` payments (the list of coming
// entries), and the month the calendar page shows. The payments a build
// makes are exactly those a build of the whole window makes in its stretches.
struct PaymentRange
{
    bool wholeWindow = true;
    std::optional<QDate> shownMonth; // any day of it, in the clock's zone
    int comingEntries = 8;

    static PaymentRange shown(const QDate &month, int comingEntries)
    {
        return PaymentRange{false, month, comingEntries};
    }
};

// Every entry of the session, sorted by date (entries at one instant in the
// order the sources gave them). `walks` may be null (nothing is kept).
QList<CalendarEventItem> buildCalendarEvents(const CalendarSources &sources, const QDateTime &now,
                                             const CalendarClock &clock, SubscriptionWalks *walks = nullptr,
                                             const PaymentRange &range = {});

// The same, keeping the entries of each source between builds: a source
// (invoices due, quotes expiring, subscription payments, contribution
// payments, activities, payments received, purchases, personal events) is
// looked at again only when a list it reads changed, or for the payments and
// personal events when the day changed; even then only the records that
// changed (or whose client, status, stock item or tag did) make their entries
// again, with new identifiers, and only those are sorted into the source's
// order. Give the same one to successive builds over one clock.
class CalendarEntryParts
{
public:
    explicit CalendarEntryParts(SubscriptionWalks *walks = nullptr);
    ~CalendarEntryParts();
    CalendarEntryParts(CalendarEntryParts &&) noexcept;
    CalendarEntryParts &operator=(CalendarEntryParts &&) noexcept;

    void build(const CalendarSources &sources, const QDateTime &now, const CalendarClock &clock,
               QList<CalendarEventItem> &result, const PaymentRange &range = {});
    // How many sources the last build made again.
    int partsBuilt() const { return m_partsBuilt; }

    struct Names;

private:
    struct Part;
    // The payments of the stretch and of the shown month are two parts.
    std::array<std::unique_ptr<Part>, 9> m_parts;
    std::unique_ptr<SubscriptionWalks> m_ownWalks;
    SubscriptionWalks *m_walks;
    // The shown month's walks, kept apart from the stretch's.
    std::unique_ptr<SubscriptionWalks> m_monthWalks;
    std::unique_ptr<Names> m_names;
    int m_partsBuilt = 0;
};

// The entry of one occurrence of a personal event.
CalendarEventItem customEventEntry(const QDateTime &date, const CustomCalendarEvent &event, const QString &hex);
