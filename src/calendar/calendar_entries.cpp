#include "calendar/calendar_entries.h"

#include "components/record_lookups.h"
#include "model/app_database.h"
#include "model/calendar_records.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"
#include "model/urssaf_records.h"
#include "store/app_data_store.h"
#include "subscriptions/subscription_dates.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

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
    return entry.customTagHex ? *entry.customTagHex : categoryHex(entry.category);
}

} // namespace CalendarEntries

// CalendarClock -----------------------------------------------------------------------------------

namespace CalendarEntriesDetail {

constexpr qint64 msecsPerDay = 86400000;
constexpr qint64 offsetBucket = 900000; // a quarter of an hour: zones change offset on such bounds
constexpr qint64 julianDayOf1970 = 2440588;

qint64 floorDiv(qint64 a, qint64 b)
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
    // build with a search in a short list.
    const auto after = std::upper_bound(m_spans.begin(), m_spans.end(), msecs,
                                        [](qint64 at, const Span &span) { return at < span.start; });
    if (after != m_spans.begin() && msecs < std::prev(after)->end)
        return std::prev(after)->offset;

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
    m_spans.insert(after, span);
    return span.offset;
}

QDate CalendarClock::localDay(qint64 msecs) const
{
    using namespace CalendarEntriesDetail;
    const qint64 local = msecs + qint64(offsetAt(msecs)) * 1000;
    return QDate::fromJulianDay(floorDiv(local, msecsPerDay) + julianDayOf1970);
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

// Subscription walks ------------------------------------------------------------------------------

struct SubscriptionWalks::Walk
{
    RecurringPurchase subscription;
    qint64 until = 0;
    QList<Anchor> anchors;
};

SubscriptionWalks::SubscriptionWalks() = default;
SubscriptionWalks::~SubscriptionWalks() = default;

namespace CalendarEntriesDetail {

// A year past what was asked, so that the moving window does not walk again at each rebuild.
constexpr qint64 walkMargin = 366 * msecsPerDay;

QList<SubscriptionWalks::Anchor> walkSubscription(const RecurringPurchase &subscription, qint64 until)
{
    QList<SubscriptionWalks::Anchor> anchors;
    QDateTime anchor = subscription.startDate;
    const bool hasEnd = subscription.endDate.has_value();
    const qint64 end = hasEnd ? subscription.endDate->toMSecsSinceEpoch() : 0;
    while (anchor.isValid()) {
        const ExceptionalPaymentDate *exceptional = SubscriptionDates::exceptionalDateForAnchor(subscription, anchor);
        const QDateTime payment =
            exceptional ? exceptional->replacementDate : SubscriptionDates::paymentDateInMonth(subscription, anchor);
        const qint64 msecs = payment.toMSecsSinceEpoch();
        if (!payment.isValid() || (hasEnd && msecs > end))
            break;
        bool paused = false;
        for (const RecurringPausePeriod &pause : subscription.pausePeriods) {
            if (SubscriptionDates::pauseContains(pause, payment)) {
                paused = true;
                break;
            }
        }
        anchors.append({msecs, exceptional != nullptr, paused});
        if (msecs > until)
            break;
        const QDateTime next = SubscriptionDates::nextAnchor(subscription, anchor);
        // An anchor the calendar cannot move any further ends the walk.
        if (!(anchor < next))
            break;
        anchor = next;
    }
    return anchors;
}

} // namespace CalendarEntriesDetail

const QList<SubscriptionWalks::Anchor> &SubscriptionWalks::anchors(const RecurringPurchase &subscription,
                                                                     const QDateTime &until)
{
    using namespace CalendarEntriesDetail;
    const qint64 limit = until.toMSecsSinceEpoch();
    std::shared_ptr<Walk> &walk = m_walks[subscription.id];
    if (!walk || walk->until < limit || !(walk->subscription == subscription)) {
        walk = std::make_shared<Walk>();
        walk->subscription = subscription;
        walk->until = limit + walkMargin;
        walk->anchors = walkSubscription(subscription, walk->until);
    }
    return walk->anchors;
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
    entry.date = asUtc(date);
    entry.msecs = entry.date.toMSecsSinceEpoch();
    entry.title = title;
    entry.subtitle = subtitle;
    entry.amount = amount;
    entry.category = category;
    entry.linkedMenuKey = menuKey;
    return entry;
}

double netTotal(const CommercialDocumentItem &document)
{
    const double total = CommercialDocumentLine::linesTotalTTC(document.lines)
                         - CommercialDocumentLine::linesDiscountTotal(document.lines)
                         - CommercialDocumentLine::linesDepositTotal(document.lines);
    return (std::isnan(total) || total < 0) ? 0 : total;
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

// The look-ups of one build, made once so that no step scans a list per record.
struct BuildIndex
{
    QHash<QUuid, const ClientItem *> clients;
    // The compared form of each status's name ("payé", "sans statut").
    QHash<QUuid, QString> quoteStatuses;
    QHash<QUuid, QString> invoiceStatuses;
    QString noStatus = RecordLookups::documentStatusName(std::nullopt);
    QSet<QUuid> invoicedQuotes;
    QHash<QUuid, const StockItem *> stock;
    QHash<QUuid, const CustomCalendarTag *> tags;
    // Client names as the entries show them, made on first use.
    mutable QHash<QUuid, QString> clientNames;

    static QHash<QUuid, QString> statusNames(const QList<TagItem> &statuses)
    {
        QHash<QUuid, QString> names;
        for (const TagItem &status : statuses) {
            if (!names.contains(status.id))
                names.insert(status.id, RecordLookups::documentStatusName(status));
        }
        return names;
    }

    explicit BuildIndex(const CalendarSources &sources)
        : clients(firstByID(*sources.clients))
        , quoteStatuses(statusNames(*sources.quoteStatuses))
        , invoiceStatuses(statusNames(*sources.invoiceStatuses))
        , stock(firstByID(*sources.stockItems))
        , tags(firstByID(*sources.customCalendarTags))
    {
        for (const CommercialDocumentItem &document : *sources.documents) {
            if (document.kind == CommercialDocumentKind::invoice && document.linkedQuoteID)
                invoicedQuotes.insert(*document.linkedQuoteID);
        }
    }

    QString statusName(const CommercialDocumentItem &document) const
    {
        if (!document.statusID)
            return noStatus;
        const auto &statuses = document.kind == CommercialDocumentKind::quote ? quoteStatuses : invoiceStatuses;
        return statuses.value(*document.statusID, noStatus);
    }

    QString clientText(const CommercialDocumentItem &document) const
    {
        if (!document.clientID)
            return QStringLiteral("Client non renseigné");
        const auto known = clientNames.constFind(*document.clientID);
        if (known != clientNames.cend())
            return *known;
        const ClientItem *client = clients.value(*document.clientID);
        const QString name = client ? client->displayName() : QStringLiteral("Client non renseigné");
        clientNames.insert(*document.clientID, name);
        return name;
    }
};

const QString documentsKey = QStringLiteral("documents");
const QString accountingKey = QStringLiteral("accounting");
const QString projectsKey = QStringLiteral("projects");
const QString customKey = QStringLiteral("custom");

void addInvoicesDue(std::vector<CalendarEventItem> &out, const CalendarSources &sources, const BuildIndex &index,
                    const CalendarClock &clock)
{
    for (const CommercialDocumentItem &document : *sources.documents) {
        if (document.kind != CommercialDocumentKind::invoice || document.dueDays <= 0)
            continue;
        const QString status = index.statusName(document);
        if (status == QStringLiteral("payé") || status == QStringLiteral("annulé"))
            continue;
        const QDateTime due = clock.addDays(document.issueDate, document.dueDays);
        if (!due.isValid())
            continue;
        CalendarEventItem entry = makeEntry(due, QStringLiteral("Échéance — ") + document.number,
                                            index.clientText(document), netTotal(document),
                                            CalendarEventCategory::invoiceDue, documentsKey);
        entry.linkedDocumentID = document.id;
        out.push_back(std::move(entry));
    }
}

void addQuotesExpiring(std::vector<CalendarEventItem> &out, const CalendarSources &sources, const BuildIndex &index)
{
    for (const CommercialDocumentItem &document : *sources.documents) {
        if (document.kind != CommercialDocumentKind::quote || !document.validityDate)
            continue;
        if (RecordLookups::isResolvedDocumentStatus(index.statusName(document)))
            continue;
        if (index.invoicedQuotes.contains(document.id))
            continue;
        CalendarEventItem entry = makeEntry(*document.validityDate, QStringLiteral("Expiration devis — ") + document.number,
                                            index.clientText(document), netTotal(document),
                                            CalendarEventCategory::quoteExpiry, documentsKey);
        entry.linkedDocumentID = document.id;
        out.push_back(std::move(entry));
    }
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
    static constexpr qint32 always = -2;
    static constexpr qint32 inWindow = -1;
    qint32 series = always; // else the subscription's position in the part's series
    qint32 anchor = 0;      // the payment's position among its subscription's periods
};

struct Series
{
    QList<SubscriptionWalks::Anchor> anchors;
    int cap = 0;
};

// Payments of the periods from `windowStart` to `windowEnd`, without the caps,
// which the merge applies for the build's own window (counted from its start:
// a subscription running for years still shows its coming payments).
void addSubscriptionPayments(std::vector<CalendarEventItem> &out, std::vector<Cut> &cuts, std::vector<Series> &series,
                             const CalendarSources &sources, const QDateTime &windowStart, const QDateTime &windowEnd,
                             SubscriptionWalks &walks)
{
    const qint64 start = windowStart.toMSecsSinceEpoch();
    const qint64 end = windowEnd.toMSecsSinceEpoch();
    for (const RecurringPurchase &subscription : *sources.recurringPurchases) {
        if (!subscription.isActive)
            continue;
        const QString frequency = rawValue(subscription.frequency);
        const QString exceptionalSubtitle = frequency + QStringLiteral(" · Date exceptionnelle");
        const QList<SubscriptionWalks::Anchor> &anchors = walks.anchors(subscription, windowEnd);
        const qint32 seriesIndex = qint32(series.size());
        series.push_back(Series{anchors, anchorCap(subscription.frequency)});
        for (qsizetype i = 0; i < anchors.size(); ++i) {
            const SubscriptionWalks::Anchor &anchor = anchors.at(i);
            if (anchor.msecs > end)
                break;
            if (anchor.msecs < start || anchor.paused)
                continue;
            CalendarEventItem entry =
                makeEntry(QDateTime::fromMSecsSinceEpoch(anchor.msecs, Qt::UTC), subscription.name,
                          anchor.exceptional ? exceptionalSubtitle : frequency, subscription.amount,
                          CalendarEventCategory::recurringPayment, accountingKey);
            entry.recurringPurchaseID = subscription.id;
            out.push_back(std::move(entry));
            cuts.push_back(Cut{seriesIndex, qint32(i)});
        }
        if (subscription.endDate && *subscription.endDate >= windowStart && *subscription.endDate <= windowEnd) {
            out.push_back(makeEntry(*subscription.endDate, subscription.name, QStringLiteral("Fin de l'abonnement"),
                                 std::nullopt, CalendarEventCategory::recurringPayment, accountingKey));
            cuts.push_back(Cut{Cut::inWindow, 0});
        }
    }
}

// Where the series of `entry` stops in the window [start, end]: the position
// of the first period after the window, or of the first beyond its cap.
qsizetype seriesStop(const Series &series, qint64 start, qint64 end)
{
    int counted = 0;
    for (qsizetype i = 0; i < series.anchors.size(); ++i) {
        const qint64 msecs = series.anchors.at(i).msecs;
        if (msecs > end)
            return i;
        if (msecs < start)
            continue;
        if (++counted > series.cap)
            return i;
    }
    return series.anchors.size();
}

void addContributionPayments(std::vector<CalendarEventItem> &out, const CalendarSources &sources, const QDateTime &now,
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
            declaration.cotisationAmount + declaration.cfpAmount + declaration.versementLiberatoireAmount,
            CalendarEventCategory::urssaf, accountingKey);
        entry.linkedURSSAFDeclarationID = declaration.id;
        out.push_back(std::move(entry));
    }
}

void addActivities(std::vector<CalendarEventItem> &out, const CalendarSources &sources)
{
    for (const ProjectItem &project : *sources.projects) {
        QList<CalendarEventItem> events;
        events.reserve(project.events.size());
        for (const ProjectEvent &event : project.events) {
            CalendarEventItem entry =
                makeEntry(event.date, event.name, project.title, std::nullopt, CalendarEventCategory::projectEvent, projectsKey);
            entry.location = event.location;
            entry.durationString = event.duration;
            entry.linkedProjectID = project.id;
            events.append(std::move(entry));
        }
        if (project.startDate) {
            CalendarEventItem start = makeEntry(*project.startDate, project.title, project.status, std::nullopt,
                                                CalendarEventCategory::projectStart, projectsKey);
            start.linkedProjectID = project.id;
            start.subEvents = std::move(events);
            out.push_back(std::move(start));
        } else if (events.size() == 1) {
            out.push_back(std::move(events.first()));
        } else if (events.size() > 1) {
            std::stable_sort(events.begin(), events.end(),
                             [](const CalendarEventItem &a, const CalendarEventItem &b) { return a.msecs < b.msecs; });
            CalendarEventItem group = makeEntry(events.first().date, project.title,
                                                QString::number(events.size()) + QStringLiteral(" événements"),
                                                std::nullopt, CalendarEventCategory::projectEvent, projectsKey);
            group.linkedProjectID = project.id;
            group.subEvents = std::move(events);
            out.push_back(std::move(group));
        }
        if (project.endDate) {
            CalendarEventItem end = makeEntry(*project.endDate, QStringLiteral("Fin — ") + project.title, project.status,
                                              std::nullopt, CalendarEventCategory::projectEnd, projectsKey);
            end.linkedProjectID = project.id;
            out.push_back(std::move(end));
        }
    }
}

void addPaymentsReceived(std::vector<CalendarEventItem> &out, const CalendarSources &sources, const BuildIndex &index)
{
    for (const CommercialDocumentItem &document : *sources.documents) {
        if (document.kind != CommercialDocumentKind::invoice)
            continue;
        const QString title = QStringLiteral("Encaissement — ") + document.number;
        if (!document.encaissements.isEmpty()) {
            const QString client = index.clientText(document);
            for (const Encaissement &payment : document.encaissements) {
                CalendarEventItem entry = makeEntry(payment.date, title, client, payment.amount,
                                                    CalendarEventCategory::encaissement, documentsKey);
                entry.linkedDocumentID = document.id;
                out.push_back(std::move(entry));
            }
        } else if (document.encaissementDate && index.statusName(document) == QStringLiteral("payé")) {
            CalendarEventItem entry = makeEntry(*document.encaissementDate, title, index.clientText(document),
                                                netTotal(document), CalendarEventCategory::encaissement, documentsKey);
            entry.linkedDocumentID = document.id;
            out.push_back(std::move(entry));
        }
    }
}

void addPurchases(std::vector<CalendarEventItem> &out, const CalendarSources &sources, const BuildIndex &index)
{
    for (const AccountingPurchaseItem &purchase : *sources.accountingPurchases) {
        const StockItem *stock = purchase.linkedStockID ? index.stock.value(*purchase.linkedStockID) : nullptr;
        const QString title = stock                                  ? stock->title
                              : !purchase.customProductName.isEmpty() ? purchase.customProductName
                                                                       : QStringLiteral("Dépense");
        out.push_back(makeEntry(purchase.purchaseDate, title, purchase.supplier, purchase.priceTTC,
                             CalendarEventCategory::accountingPurchase, accountingKey));
    }
}

constexpr int occurrenceCap = 500;

void addPersonalEvents(std::vector<CalendarEventItem> &out, std::vector<Cut> &cuts, const CalendarSources &sources,
                       const BuildIndex &index, const QDateTime &windowStart, const QDateTime &horizon,
                       const CalendarClock &clock)
{
    const qint64 start = windowStart.toMSecsSinceEpoch();
    const qint64 last = horizon.toMSecsSinceEpoch();
    for (const CustomCalendarEvent &event : *sources.customCalendarEvents) {
        const CustomCalendarTag *tag = event.customTagID ? index.tags.value(*event.customTagID) : nullptr;
        const QString hex = tag ? tag->hexColor : CalendarEntries::personalGrey;
        if (!event.recurrence) {
            out.push_back(customEventEntry(event.date, event, hex));
            cuts.push_back(Cut{Cut::always, 0});
            continue;
        }
        if (!event.date.isValid())
            continue;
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
            continue;
        const QTime time = clock.localTime(first);
        QDate day = clock.localDay(first);
        QDateTime occurrence = asUtc(event.date);
        // Occurrences before the window are not shown and not counted: a daily
        // event created long ago still shows this week.
        if (months == 0 && first < start) {
            const qint64 behind = clock.localDay(start).toJulianDay() - day.toJulianDay();
            const qint64 steps = behind / days - 1;
            if (steps > 0) {
                day = day.addDays(steps * days);
                occurrence = clock.instant(day, time);
            }
        }
        int added = 0;
        while (occurrence.isValid() && added < occurrenceCap) {
            const qint64 msecs = occurrence.toMSecsSinceEpoch();
            if (msecs > last)
                break;
            if (msecs >= start) {
                out.push_back(customEventEntry(occurrence, event, hex));
                cuts.push_back(Cut{Cut::inWindow, 0});
                ++added;
            }
            day = months == 0 ? day.addDays(days) : day.addMonths(months);
            const QDateTime next = clock.instant(day, time);
            if (!next.isValid() || next.toMSecsSinceEpoch() <= msecs)
                break;
            occurrence = next;
        }
    }
}

// Random per part, then counted: distinct within a build, new at each build of the part.
void assignIdentifiers(QList<CalendarEventItem> &entries)
{
    QRandomGenerator64 *random = QRandomGenerator64::global();
    const quint64 prefix = random->generate();
    const quint32 salt = random->generate() & 0xffff;
    quint64 counter = 0;
    const auto next = [&] {
        ++counter;
        return QUuid(uint(prefix >> 32), ushort(prefix >> 16), ushort((prefix & 0x0fff) | 0x4000),
                     uchar(0x80 | ((salt >> 8) & 0x3f)), uchar(salt), uchar(counter >> 40), uchar(counter >> 32),
                     uchar(counter >> 24), uchar(counter >> 16), uchar(counter >> 8), uchar(counter));
    };
    for (CalendarEventItem &entry : entries) {
        entry.id = next();
        for (CalendarEventItem &sub : entry.subEvents)
            sub.id = next();
    }
}

} // namespace CalendarEntriesDetail

CalendarEventItem customEventEntry(const QDateTime &date, const CustomCalendarEvent &event, const QString &hex)
{
    using namespace CalendarEntriesDetail;
    CalendarEventItem entry = makeEntry(date, event.title, event.notes, std::nullopt, CalendarEventCategory::projectEvent,
                                        customKey);
    entry.customTagHex = hex;
    entry.customEventID = event.id;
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

struct SourceCopies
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

enum PartKind { invoicesDue, quotesExpiring, subscriptionPayments, contributionPayments, activities, paymentsReceived,
                purchases, personalEvents, partCount };

// The lists each part reads; the order of the parts is the order of entries at one instant.
constexpr std::array<unsigned, partCount> partLists{
    documentsList | clientsList | statusesList,
    documentsList | clientsList | statusesList,
    subscriptionsList,
    declarationsList,
    projectsList,
    documentsList | clientsList | statusesList,
    purchasesList | stockList,
    personalEventsList | tagsList,
};

} // namespace CalendarEntriesDetail

struct CalendarEntryParts::Part
{
    bool built = false;
    CalendarEntriesDetail::SourceCopies copies;
    // What the part depends on besides its lists: the window it was built
    // for, or (the declarations) the instant.
    qint64 from = 0;
    qint64 to = 0;
    // Sorted by date, entries at one instant in the order they were made.
    QList<CalendarEventItem> entries;
    // For the parts built for a window wider than the build's, one per entry.
    std::vector<CalendarEntriesDetail::Cut> cuts;
    std::vector<CalendarEntriesDetail::Series> series;
};

CalendarEntryParts::CalendarEntryParts(SubscriptionWalks *walks)
    : m_ownWalks(walks ? nullptr : std::make_unique<SubscriptionWalks>())
    , m_walks(walks ? walks : m_ownWalks.get())
{
    for (auto &part : m_parts)
        part = std::make_unique<Part>();
}

CalendarEntryParts::~CalendarEntryParts() = default;
CalendarEntryParts::CalendarEntryParts(CalendarEntryParts &&) noexcept = default;
CalendarEntryParts &CalendarEntryParts::operator=(CalendarEntryParts &&) noexcept = default;

void CalendarEntryParts::build(const CalendarSources &sources, const QDateTime &now, const CalendarClock &clock,
                               QList<CalendarEventItem> &result)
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

    std::optional<BuildIndex> index;
    const auto lookups = [&]() -> const BuildIndex & {
        if (!index)
            index.emplace(sources);
        return *index;
    };
    m_partsBuilt = 0;
    for (int kind = 0; kind < partCount; ++kind) {
        Part &part = *m_parts[size_t(kind)];
        qint64 from = 0;
        qint64 to = 0;
        if (kind == subscriptionPayments) {
            from = wideStart.toMSecsSinceEpoch();
            to = wideEnd.toMSecsSinceEpoch();
        } else if (kind == personalEvents) {
            from = wideStart.toMSecsSinceEpoch();
            to = wideHorizon.toMSecsSinceEpoch();
        } else if (kind == contributionPayments) {
            from = to = now.toMSecsSinceEpoch();
        }
        const unsigned lists = partLists[size_t(kind)];
        if (part.built && part.from == from && part.to == to && part.copies.sameAs(sources, lists))
            continue;
        ++m_partsBuilt;
        std::vector<CalendarEventItem> &built = m_scratch;
        built.clear();
        std::vector<Cut> cuts;
        part.series.clear();
        switch (PartKind(kind)) {
        case invoicesDue:
            addInvoicesDue(built, sources, lookups(), clock);
            break;
        case quotesExpiring:
            addQuotesExpiring(built, sources, lookups());
            break;
        case subscriptionPayments:
            addSubscriptionPayments(built, cuts, part.series, sources, wideStart, wideEnd, *m_walks);
            break;
        case contributionPayments:
            addContributionPayments(built, sources, now, clock);
            break;
        case activities:
            addActivities(built, sources);
            break;
        case paymentsReceived:
            addPaymentsReceived(built, sources, lookups());
            break;
        case purchases:
            addPurchases(built, sources, lookups());
            break;
        case personalEvents:
            addPersonalEvents(built, cuts, sources, lookups(), wideStart, wideHorizon, clock);
            break;
        case partCount:
            break;
        }
        // Sorted by date, entries at one instant in the order they were made.
        std::vector<std::pair<qint64, int>> order(built.size());
        for (size_t i = 0; i < built.size(); ++i)
            order[i] = {built[i].msecs, int(i)};
        std::sort(order.begin(), order.end());
        part.entries.clear();
        part.entries.reserve(qsizetype(built.size()));
        part.cuts.clear();
        part.cuts.reserve(cuts.size());
        for (const auto &[msecs, i] : order) {
            part.entries.append(std::move(built[size_t(i)]));
            if (!cuts.empty())
                part.cuts.push_back(cuts[size_t(i)]);
        }
        built.clear();
        assignIdentifiers(part.entries);
        part.copies = SourceCopies();
        part.copies.take(sources, lists);
        part.from = from;
        part.to = to;
        part.built = true;
    }

    // The parts cut to this instant's window, then merged by date; at one
    // instant the parts keep their order.
    const qint64 start = windowStart.toMSecsSinceEpoch();
    std::array<qint64, partCount> ends{};
    ends[subscriptionPayments] = windowEnd.toMSecsSinceEpoch();
    ends[personalEvents] = horizon.toMSecsSinceEpoch();
    std::array<std::vector<qsizetype>, partCount> stops;
    for (int kind = 0; kind < partCount; ++kind) {
        for (const Series &series : m_parts[size_t(kind)]->series)
            stops[size_t(kind)].push_back(seriesStop(series, start, ends[size_t(kind)]));
    }
    const auto kept = [&](int kind, qsizetype i) {
        const Part &part = *m_parts[size_t(kind)];
        if (part.cuts.empty())
            return true;
        const Cut &cut = part.cuts[size_t(i)];
        if (cut.series == Cut::always)
            return true;
        const qint64 msecs = part.entries.at(i).msecs;
        if (msecs < start)
            return false;
        if (cut.series == Cut::inWindow)
            return msecs <= ends[size_t(kind)];
        return cut.anchor < stops[size_t(kind)][size_t(cut.series)];
    };
    std::array<qsizetype, partCount> heads{};
    qsizetype total = 0;
    for (int kind = 0; kind < partCount; ++kind) {
        total += m_parts[size_t(kind)]->entries.size();
        while (heads[size_t(kind)] < m_parts[size_t(kind)]->entries.size() && !kept(kind, heads[size_t(kind)]))
            ++heads[size_t(kind)];
    }
    // Written over the previous result: an entry already in its place (the
    // same identifier: the same entry of a part kept as it was) is not copied
    // again, which spares most of the merge after a change of one list.
    result.reserve(total);
    qsizetype written = 0;
    for (;;) {
        int best = -1;
        qint64 bestMsecs = 0;
        for (int kind = 0; kind < partCount; ++kind) {
            const QList<CalendarEventItem> &entries = m_parts[size_t(kind)]->entries;
            const qsizetype head = heads[size_t(kind)];
            if (head < entries.size() && (best < 0 || entries.at(head).msecs < bestMsecs)) {
                best = kind;
                bestMsecs = entries.at(head).msecs;
            }
        }
        if (best < 0)
            break;
        qsizetype &head = heads[size_t(best)];
        const CalendarEventItem &entry = m_parts[size_t(best)]->entries.at(head);
        if (written == result.size())
            result.append(entry);
        else if (std::as_const(result).at(written).id != entry.id)
            result[written] = entry;
        ++written;
        ++head;
        while (head < m_parts[size_t(best)]->entries.size() && !kept(best, head))
            ++head;
    }
    if (written < result.size())
        result.remove(written, result.size() - written);
}

QList<CalendarEventItem> buildCalendarEvents(const CalendarSources &sources, const QDateTime &now,
                                             const CalendarClock &clock, SubscriptionWalks *walks)
{
    CalendarEntryParts parts(walks);
    QList<CalendarEventItem> result;
    parts.build(sources, now, clock, result);
    return result;
}
