/*
 * Derives the list of notifications from the application's records and applies the user's choices
 * to it. A Builder walks documents, declarations, subscriptions, stock, events and activities in
 * turn and makes an item for each that calls for attention today. Since documents are the costly
 * part, an optional cache keeps their items between builds and reuses them while day, zone and
 * inputs stay the same. buildNotificationItems() then drops the hidden items and sorts the rest.
 * The small functions at the end change a NotificationState, phrase days, or turn an item into a
 * system request. Days are calendar days of the clock given.
 */
#include "notifications/notification_items.h"

#include "components/record_lookups.h"
#include "model/app_database.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/record_ids.h"
#include "model/recurring_records.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"
#include "model/text_equality.h"
#include "model/urssaf_records.h"
#include "notifications/system_notifications.h"
#include "store/app_data_store.h"

#include <QHash>
#include <QSet>
#include <QStringBuilder>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <numeric>
#include <vector>

// Takes addresses and copies no list, so the store must outlive the result. The order of the
// addresses has to follow the members of NotificationSources.
NotificationSources NotificationSources::of(const AppDataStore &store)
{
    return NotificationSources{&store.documents(),          &store.quoteStatuses(),     &store.invoiceStatuses(),
                               &store.projects(),           &store.urssafDeclarations(), &store.recurringPurchases(),
                               &store.stockItems(),         &store.stockSettings(),      &store.customCalendarEvents(),
                               &store.notificationStates()};
}

// The same view over a database, whose optional lists may be absent. An empty list stands in for
// those, so the rules can read through each pointer without a test.
NotificationSources NotificationSources::of(const AppDatabase &database)
{
    // Static, because the pointers returned still refer to them after this call.
    static const QList<URSSAFDeclaration> noDeclarations;
    static const QList<RecurringPurchase> noSubscriptions;
    static const QList<CustomCalendarEvent> noEvents;
    static const NotificationStates noStates;
    return NotificationSources{&database.documents,
                               &database.quoteStatuses,
                               &database.invoiceStatuses,
                               &database.projects,
                               database.urssafDeclarations ? &*database.urssafDeclarations : &noDeclarations,
                               database.recurringPurchases ? &*database.recurringPurchases : &noSubscriptions,
                               &database.stockItems,
                               &database.stockSettings,
                               database.customCalendarEvents ? &*database.customCalendarEvents : &noEvents,
                               database.notificationStates ? &*database.notificationStates : &noStates};
}

// Works at two levels: `whole` answers when none of the inputs changed, and `entries` answers
// document by document when some did.
struct NotificationDocumentCache::Data
{
    // Where a document's item goes in the list: invoices in the documents'
    // order, then the quotes, then the deposits to decide.
    struct Outcome
    {
        enum class Place { none, invoice, quote, deposit };
        Place place = Place::none;
        // Has a meaning only when `place` is not none.
        NotificationItem item;
    };
    // What a document's item reads of it, besides its status and activity:
    // kept instead of a copy of the whole document (lines and payments).
    struct DocumentKey
    {
        CommercialDocumentKind kind = CommercialDocumentKind::quote;
        QString number;
        QDateTime issueDate;
        std::optional<QDateTime> validityDate;
        qint64 dueDays = 0;
        std::optional<AcompteRefundStatus> acompteRefundStatus;
        // All that the rules need of the payments, so a payment that is not a deposit leaves the
        // key unchanged.
        bool hasDeposit = false;

        static DocumentKey of(const CommercialDocumentItem &document)
        {
            return {document.kind,
                    document.number,
                    document.issueDate,
                    document.validityDate,
                    document.dueDays,
                    document.acompteRefundStatus,
                    std::any_of(document.encaissements.cbegin(), document.encaissements.cend(),
                                [](const Encaissement &payment) { return payment.isAcompte; })};
        }
        // Compares all the fields above. A field that documentOutcome() starts to read must be
        // added to this key, or a change of it would leave the old item in place.
        bool operator==(const DocumentKey &) const = default;
    };
    struct Entry
    {
        DocumentKey document;
        QString status;
        // Kept apart from the key because it also depends on the activities: cancelling one
        // changes it while the document stays the same.
        bool ofCancelledProject = false;
        Outcome outcome;
        // The build that last met the document: the others were deleted.
        quint64 build = 0;
    };
    // Starts as a null date, which differs from any real day, so the first build sets the day and
    // the zone.
    QDate today;
    QTimeZone zone;
    // Raised before it is used, so a build with a cache has a number of at least 1, and 0 marks an
    // entry just created.
    quint64 builds = 0;
    // Updated in place: a build with few changes allocates nothing.
    QHash<QUuid, Entry> entries;
    // The lists of the last build and the items they gave, taken again as
    // they are while the lists stay the same (a change of the activities'
    // statuses alone leaves the documents' items).
    struct Whole
    {
        // Copies of the lists that share their data with the originals. While they are held, an
        // edit of the original has to detach it, so data still shared proves that nothing in the
        // list changed.
        QList<CommercialDocumentItem> documents;
        QList<TagItem> quoteStatuses;
        QList<TagItem> invoiceStatuses;
        // Compared by content, since the activities may change in ways that do not matter to
        // documents.
        QSet<QUuid> cancelledProjects;
        QList<NotificationItem> items;
        // Tells a first build from a real one whose lists were all empty.
        bool made = false;
    };
    Whole whole;
};

// Defined here, with the destructor, because Data is complete only from this point on and the
// unique_ptr must know its size and how to destroy it.
NotificationDocumentCache::NotificationDocumentCache()
    : m_data(std::make_unique<Data>())
{
}

NotificationDocumentCache::~NotificationDocumentCache() = default;

// Entries, lists and the build counter go together, so no entry can carry a number from before the
// reset.
void NotificationDocumentCache::clear()
{
    *m_data = Data();
}

namespace NotificationItems {

namespace {

using DocumentOutcome = NotificationDocumentCache::Data::Outcome;

// A few identifiers read by thousands of records (statuses, cancelled
// activities): sorted by their bytes and searched with plain comparisons,
// cheaper than hashing a QUuid at each look-up. The first value given for an
// identifier wins.
template<class T>
class IdTable
{
public:
    // Entries may be given in any order, but finish() must run after the last one and before the
    // first find(), which relies on the sorting.
    void insert(const QUuid &id, T value)
    {
        m_entries.push_back({keyOf(id), m_entries.size(), std::move(value)});
        // For data1 = 1100 the bit is 1100 % 1024 = 76: word 76 / 64 = 1, bit 76 % 64 = 12.
        const quint32 bit = id.data1 % filterBits;
        m_filter[bit / 64] |= quint64(1) << (bit % 64);
    }
    void finish()
    {
        // Equal keys are ordered by insertion, so the earliest stands first in its group.
        std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
            return a.key != b.key ? a.key < b.key : a.order < b.order;
        });
        // std::unique keeps the first of each group: with (A, x), (B, y), (A, z) inserted, A keeps
        // x.
        m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                    [](const Entry &a, const Entry &b) { return a.key == b.key; }),
                        m_entries.end());
    }
    bool isEmpty() const { return m_entries.empty(); }
    // Returns a pointer into the table, good until the next insert() or finish(), or null when the
    // identifier is absent. An empty table has no filter bit set and answers null at once.
    const T *find(const QUuid &id) const
    {
        // Most identifiers asked for are not there: one bit tells at once.
        const quint32 bit = id.data1 % filterBits;
        // A clear bit proves absence. A set bit may come from another identifier with the same
        // remainder, so the search below still decides.
        if (!(m_filter[bit / 64] & (quint64(1) << (bit % 64))))
            return nullptr;
        const Key key = keyOf(id);
        const auto at = std::lower_bound(m_entries.cbegin(), m_entries.cend(), key,
                                         [](const Entry &entry, const Key &k) { return entry.key < k; });
        return at != m_entries.cend() && at->key == key ? &at->value : nullptr;
    }

private:
    using Key = std::pair<quint64, quint64>;
    struct Entry
    {
        Key key;
        size_t order;
        T value;
    };
    // Reads the identifier as two numbers in the machine's own byte order. The resulting order
    // means nothing outside this table; it has to be the same in finish() and find(), and it is.
    static Key keyOf(const QUuid &id)
    {
        // Guarantees that the two halves copied below cover the whole identifier and read nothing
        // beyond it.
        static_assert(sizeof(QUuid) == 2 * sizeof(quint64));
        Key key;
        std::memcpy(&key.first, &id, sizeof(quint64));
        std::memcpy(&key.second, reinterpret_cast<const char *>(&id) + sizeof(quint64), sizeof(quint64));
        return key;
    }
    // Gives 16 words of 64 bits; find() and insert() must use the same count.
    static constexpr quint32 filterBits = 1024;
    std::vector<Entry> m_entries;
    std::array<quint64, filterBits / 64> m_filter{};
};

// Serves for one build: build() moves the items out. It keeps references to the sources and the
// clock, which must outlive it.
class Builder
{
public:
    // The day is worked out once from `now`, so all the rules of a build agree on it even if
    // midnight passes meanwhile.
    Builder(const NotificationSources &sources, const QDateTime &now, const CalendarClock &clock,
            NotificationDocumentCache *cache)
        : m_sources(sources)
        , m_clock(clock)
        , m_today(clock.localDay(now))
        , m_cache(cache ? &cache->data() : nullptr)
    {
    }

    // The order of these calls matters beyond the list itself: items that compare equal later keep
    // the order in which they were built.
    QList<NotificationItem> build()
    {
        documents();
        declarations();
        subscriptions();
        stock();
        events();
        projects();
        return std::move(m_items);
    }

private:
    // Counts changes of date, not spans of 24 hours: from today to 00:10 tomorrow is 1 even at
    // 23:30. A past day gives a negative number.
    qint64 daysTo(const QDateTime &date) const { return m_today.daysTo(m_clock.localDay(date)); }

    // The icons are literals: no item allocates its own.
    static NotificationItem item(NotificationKind kind, QStringView prefix, const QUuid &id,
                                 NotificationSeverity severity, const QString &title, QString message,
                                 const std::optional<QDateTime> &date, const QString &icon, NotificationAction action)
    {
        // The prefix and the record's identifier make the item's id, which is also the key of the
        // user's states. Changing a prefix would detach the snoozes and refusals already stored
        // under it.
        return NotificationItem{idText(prefix, id), kind, severity, title, std::move(message), date, icon, action};
    }

    void add(NotificationKind kind, QStringView prefix, const QUuid &id, NotificationSeverity severity,
             const QString &title, QString message, const std::optional<QDateTime> &date, const QString &icon,
             NotificationAction action)
    {
        m_items.append(item(kind, prefix, id, severity, title, std::move(message), date, icon, action));
    }

    // A document without a number is named by its kind, so that messages do not start with a bare
    // dash.
    static QString number(const CommercialDocumentItem &document)
    {
        if (!document.number.isEmpty())
            return document.number;
        return document.kind == CommercialDocumentKind::invoice ? QStringLiteral("Facture") : QStringLiteral("Devis");
    }

    // How the rules read a status name, worked out once per name of the
    // build: the documents share a few.
    struct StatusReading
    {
        QString name;
        bool draft = false;
        bool paid = false;
        bool cancelled = false;
        bool resolved = false;
    };
    // A linear search is enough for a few distinct names. Names are matched exactly here, while
    // the flags come from textsEqual(), so two spellings may have separate readings with equal
    // flags.
    const StatusReading &readingOf(const QString &status) const
    {
        for (const StatusReading &known : m_readings) {
            if (known.name == status)
                return known;
        }
        m_readings.push_back(StatusReading{status, textsEqual(status, u"brouillon"), textsEqual(status, u"payé"),
                                           textsEqual(status, u"annulé"),
                                           RecordLookups::isResolvedDocumentStatus(status)});
        return m_readings.back();
    }

    // The reading of a document's status (first tag of its kind's list with
    // its identifier, else "sans statut"), looked up by identifier.
    const StatusReading &statusOf(const CommercialDocumentItem &document) const
    {
        // An identifier missing from the list of its kind falls through to the reading for no
        // status, as does a document without one.
        if (document.statusID) {
            const IdTable<const StatusReading *> &readings =
                document.kind == CommercialDocumentKind::quote ? m_quoteReadings : m_invoiceReadings;
            if (const StatusReading *const *found = readings.find(*document.statusID))
                return **found;
        }
        return *m_noStatus;
    }

    // The table holds pointers into m_readings, so tags with the same name share one reading. Tags
    // with one identifier resolve to the first in the list.
    IdTable<const StatusReading *> readingsOf(const QList<TagItem> &statuses) const
    {
        IdTable<const StatusReading *> readings;
        for (const TagItem &status : statuses)
            readings.insert(status.id, &readingOf(RecordLookups::documentStatusName(std::optional<TagItem>(status))));
        readings.finish();
        return readings;
    }

    bool isOfCancelledProject(const CommercialDocumentItem &document, const StatusReading &status) const
    {
        // The cheap tests come first, so that the links are not walked when no activity is
        // cancelled. A draft does not count here and gives no item later either.
        if (m_cancelledIDs.isEmpty() || document.linkedProjectIDs.isEmpty() || status.draft)
            return false;
        // One cancelled activity among several linked ones is enough.
        return std::any_of(document.linkedProjectIDs.cbegin(), document.linkedProjectIDs.cend(),
                           [this](const QUuid &id) { return m_cancelledIDs.find(id) != nullptr; });
    }

    // What one document calls for, with its status name and whether it is an
    // invoice of a cancelled activity worked out by the caller.
    DocumentOutcome documentOutcome(const CommercialDocumentItem &document, const StatusReading &status,
                                    bool ofCancelledProject) const
    {
        using Place = DocumentOutcome::Place;
        const NotificationAction::Kind open = NotificationAction::Kind::openDocument;
        // The two kinds part here: the invoice branch returns in each case, and what follows it
        // deals with quotes.
        if (document.kind == CommercialDocumentKind::invoice) {
            // Tested before the status, so an invoice already paid still asks for a decision on
            // its deposit. Such an invoice gives no late or due-soon item.
            if (ofCancelledProject) {
                const bool hasDeposit = std::any_of(document.encaissements.cbegin(), document.encaissements.cend(),
                                                    [](const Encaissement &payment) { return payment.isAcompte; });
                // A refund status means that the decision was taken, and without a deposit there
                // is none to take.
                if (document.acompteRefundStatus || !hasDeposit)
                    return {};
                return {Place::deposit,
                        item(NotificationKind::acompteDecisionNeeded, u"acompte.decision.", document.id,
                             NotificationSeverity::critical, QStringLiteral("Décision acompte requise"),
                             QString(number(document) % u" — activité annulée"), std::nullopt,
                             QStringLiteral("exclamationmark.circle.fill"), {open, document.id})};
            }
            if (status.draft || status.paid || status.cancelled)
                return {};
            // Issued on 1 March with 30 days, an invoice is due on 31 March. On 27 March d is 4
            // and nothing is made, on 29 March d is 2 and it is due soon, on 3 April d is -3 and
            // it is 3 days late.
            const QDate issued = m_clock.localDay(document.issueDate);
            QDate dueDay = issued.addDays(document.dueDays);
            // A number of days that leaves the range of QDate gives an invalid day; the invoice
            // then counts as due on its issue day.
            if (!dueDay.isValid())
                dueDay = issued;
            const qint64 d = m_today.daysTo(dueDay);
            // Leaves late invoices and those due within 3 days, today included.
            if (d > 3)
                return {};
            // The instant only for the items made: most invoices make none.
            const QDateTime due = m_clock.addDays(document.issueDate, issued.daysTo(dueDay));
            // Strictly below zero: on the due day itself the invoice is still due soon, with 0
            // days left.
            if (d < 0)
                return {Place::invoice,
                        item(NotificationKind::invoiceLate, u"invoice.late.", document.id,
                             NotificationSeverity::critical, QStringLiteral("Facture en retard"),
                             number(document) % u" — " % QString::number(-d) % u" j de retard", due,
                             QStringLiteral("exclamationmark.triangle.fill"), {open, document.id})};
            return {Place::invoice,
                    item(NotificationKind::invoiceDueSoon, u"invoice.due.", document.id, NotificationSeverity::warning,
                         QStringLiteral("Échéance proche"), number(document) % u" — dans " % QString::number(d) % u" j",
                         due, QStringLiteral("clock.fill"), {open, document.id})};
        }
        // A settled quote needs no reminder, and one without a validity date cannot expire.
        if (status.resolved || !document.validityDate)
            return {};
        const qint64 d = daysTo(*document.validityDate);
        // The last day of validity still counts as valid; the quote is expired from the day after.
        if (d < 0)
            return {Place::quote,
                    NotificationItem{idText(u"quote.expired.", document.id), NotificationKind::quoteExpired,
                                     NotificationSeverity::warning, QStringLiteral("Devis expiré"),
                                     number(document) % u" — expiré depuis " % QString::number(-d) % u" j",
                                     document.validityDate, QStringLiteral("calendar.badge.exclamationmark"),
                                     {open, document.id}}};
        // Here d runs from 0 to 3, since past days returned above.
        if (d <= 3)
            return {Place::quote,
                    NotificationItem{idText(u"quote.expiring.", document.id), NotificationKind::quoteExpiringSoon,
                                     NotificationSeverity::info, QStringLiteral("Devis bientôt expiré"),
                                     number(document) % u" — expire dans " % QString::number(d) % u" j",
                                     document.validityDate, QStringLiteral("clock.fill"), {open, document.id}}};
        return {};
    }

    // Prepares the status and cancellation tables, tries the cache as a whole, then goes through
    // the documents one by one and reuses the entries that still match.
    void documents()
    {
        // Set before any document is read, because statusOf() falls back on it.
        m_noStatus = &readingOf(RecordLookups::documentStatusName(std::nullopt));
        m_quoteReadings = readingsOf(*m_sources.quoteStatuses);
        m_invoiceReadings = readingsOf(*m_sources.invoiceStatuses);
        // Kept in two forms: the set is compared with that of the last build, the table serves the
        // look-ups. Its value `true` is not read, only the presence of the key.
        for (const ProjectItem &project : *m_sources.projects) {
            if (project.isCancelled) {
                m_cancelledProjects.insert(project.id);
                m_cancelledIDs.insert(project.id, true);
            }
        }
        m_cancelledIDs.finish();
        using Entry = NotificationDocumentCache::Data::Entry;
        using DocumentKey = NotificationDocumentCache::Data::DocumentKey;
        // Stays 0 without a cache, where no entry is consulted.
        quint64 build = 0;
        qsizetype met = 0;
        if (m_cache) {
            // Another day or zone moves every deadline: nothing is kept.
            if (m_cache->today != m_today || m_cache->zone != m_clock.zone()) {
                // The stored messages hold day counts such as "dans 2 j", which hold for one day
                // only.
                m_cache->entries.clear();
                m_cache->whole = {};
                m_cache->today = m_today;
                m_cache->zone = m_clock.zone();
            }
            NotificationDocumentCache::Data::Whole &whole = m_cache->whole;
            // All three lists and the cancelled activities must be unchanged. A list rebuilt with
            // equal content is not shared any more and goes the long way, where the entries can
            // still match.
            if (whole.made && whole.documents.isSharedWith(*m_sources.documents)
                && whole.quoteStatuses.isSharedWith(*m_sources.quoteStatuses)
                && whole.invoiceStatuses.isSharedWith(*m_sources.invoiceStatuses)
                && whole.cancelledProjects == m_cancelledProjects) {
                // The items are appended as they were before hiding and sorting, so a snooze does
                // not make the cache outdated. The tables above were needed solely for the
                // comparison and are dropped with the Builder.
                m_items.append(whole.items);
                return;
            }
            build = ++m_cache->builds;
        }
        // Marks where this method's items begin, for the copy kept in the cache.
        const qsizetype firstItem = m_items.size();
        // Invoices and quotes in one pass; the deposits to decide come after them.
        QList<NotificationItem> quotes;
        QList<NotificationItem> deposits;
        for (const CommercialDocumentItem &document : *m_sources.documents) {
            const StatusReading &status = statusOf(document);
            // Worked out for invoices alone; for a quote it stays false and so does not disturb
            // its entry.
            const bool ofCancelledProject =
                document.kind == CommercialDocumentKind::invoice && isOfCancelledProject(document, status);
            DocumentOutcome fresh;
            // Points at the item made here or at the one in the cache. It is used before the next
            // document, whose look-up could move the entries.
            const DocumentOutcome *outcome = &fresh;
            if (m_cache) {
                // Creates an empty entry, with build 0, for a document not met before.
                Entry &entry = m_cache->entries[document.id];
                // Two documents with one identifier: the second is made afresh.
                const bool metTwice = entry.build == build;
                DocumentKey key = DocumentKey::of(document);
                // An entry is reused when it existed, was not taken by a twin in this build, and
                // the status name, the cancellation and the key all match.
                if (entry.build == 0 || metTwice || entry.ofCancelledProject != ofCancelledProject
                    || entry.status != status.name || !(entry.document == key)) {
                    fresh = documentOutcome(document, status, ofCancelledProject);
                    // The first of two twins owns the entry. If the second wrote to it, each build
                    // would find the other's data and make both again.
                    if (!metTwice)
                        entry = Entry{std::move(key), status.name, ofCancelledProject, fresh, build};
                } else {
                    // The stamp is what saves a reused entry from the cleaning below.
                    entry.build = build;
                    outcome = &entry.outcome;
                }
                // Counts the entries stamped in this build, not the documents: three documents of
                // which two share an identifier give 2.
                if (!metTwice)
                    ++met;
            } else {
                fresh = documentOutcome(document, status, ofCancelledProject);
            }
            // A fresh item is moved, one the cache keeps is copied.
            const auto place = [&](QList<NotificationItem> &list) {
                if (outcome == &fresh)
                    list.append(std::move(fresh.item));
                else
                    list.append(outcome->item);
            };
            // Invoices go straight into the result, the two other groups wait in their own lists
            // so that each keeps the order of the documents.
            switch (outcome->place) {
            case DocumentOutcome::Place::none: break;
            case DocumentOutcome::Place::invoice: place(m_items); break;
            case DocumentOutcome::Place::quote: place(quotes); break;
            case DocumentOutcome::Place::deposit: place(deposits); break;
            }
        }
        // Appended before the cache takes its copy, which must hold all three groups.
        m_items.append(std::move(quotes));
        m_items.append(std::move(deposits));
        // The documents deleted since the last build.
        // The entries kept go into a hash of their own: erasing thousands one by
        // one (a list replaced) shifts the hash's buckets for each, which took
        // seconds for a few thousand documents.
        if (m_cache && m_cache->entries.size() > met) {
            // Reached when the cache holds more entries than were met: 5 entries with 3 met means
            // 2 stale ones, recognised by an older build number.
            QHash<QUuid, Entry> kept;
            kept.reserve(qsizetype(met));
            for (auto entry = m_cache->entries.begin(); entry != m_cache->entries.end(); ++entry) {
                if (entry.value().build == build)
                    kept.insert(entry.key(), std::move(entry.value()));
            }
            m_cache->entries = std::move(kept);
        }
        // Stored last, once the items are complete. The copies of the lists share their data,
        // which costs little and makes the test at the next build possible.
        if (m_cache)
            m_cache->whole = {*m_sources.documents, *m_sources.quoteStatuses, *m_sources.invoiceStatuses,
                              m_cancelledProjects, m_items.mid(firstItem), true};
    }

    // Each unpaid declaration gives an item whatever the day is. Without a date it is placed after
    // the dated items of the same severity.
    void declarations()
    {
        for (const URSSAFDeclaration &declaration : *m_sources.urssafDeclarations) {
            if (declaration.isPaid)
                continue;
            // A monthly declaration with index 3 of 2025 reads "Période M3 2025"; any other
            // frequency is written with a T.
            const QString message = declaration.isAutoGenerated
                ? QStringLiteral("Déclaration générée automatiquement, consultez l'estimation du paiement de "
                                 "cotisation pour le mois en cours.")
                : QStringLiteral("Période ")
                    + (declaration.frequency == URSSAFDeclarationFrequency::monthly ? QLatin1Char('M')
                                                                                     : QLatin1Char('T'))
                    + QString::number(declaration.periodIndex) + QLatin1Char(' ') + QString::number(declaration.year);
            add(NotificationKind::urssafToPay, u"urssaf.topay.", declaration.id,
                NotificationSeverity::warning,
                declaration.isAutoGenerated ? QStringLiteral("Déclaration URSSAF")
                                            : QStringLiteral("Cotisation URSSAF à payer"),
                message, std::nullopt, QStringLiteral("building.columns.fill"),
                {NotificationAction::Kind::goToAccounting, {}});
        }
    }

    // Covers active subscriptions debited today, tomorrow or the day after; a date already past
    // gives nothing.
    void subscriptions()
    {
        for (const RecurringPurchase &subscription : *m_sources.recurringPurchases) {
            if (!subscription.isActive)
                continue;
            const QDate day = m_clock.localDay(subscription.nextDueDate);
            const qint64 d = m_today.daysTo(day);
            if (d < 0 || d > 2)
                continue;
            // Each debit date is an item of its own.
            const qint64 seconds = m_clock.startOfDay(day).toSecsSinceEpoch();
            const QString name = subscription.name.isEmpty() ? QStringLiteral("Abonnement") : subscription.name;
            // The start of the debit day is part of the id, so hiding one debit leaves the next
            // one visible, while moving the hour within the day keeps the same id.
            m_items.append(NotificationItem{
                QStringLiteral("recurring.due.") + idText(subscription.id) + QLatin1Char('.') + QString::number(seconds),
                NotificationKind::recurringDueSoon, NotificationSeverity::info, QStringLiteral("Prélèvement à venir"),
                name + QStringLiteral(" — dans ") + QString::number(d) + QStringLiteral(" j"), subscription.nextDueDate,
                QStringLiteral("arrow.triangle.2.circlepath"), {NotificationAction::Kind::goToAccounting, {}}});
        }
    }

    void stock()
    {
        const qint64 out = m_sources.stockSettings->outOfStockThreshold;
        const qint64 low = m_sources.stockSettings->lowStockThreshold;
        const QString box = QStringLiteral("shippingbox.fill");
        for (const StockItem &item : *m_sources.stockItems) {
            // An article without a quantity counts as zero, and so as out of stock when that
            // threshold is 0 or more.
            const qint64 q = item.quantity.value_or(0);
            const QString title = item.title.isEmpty() ? QStringLiteral("Article") : item.title;
            const NotificationAction action{NotificationAction::Kind::openStockItem, item.id};
            // The stricter test comes first, so an article gives one item at most. With thresholds
            // 0 and 5, a quantity of 0 is out, 3 is low and 6 gives nothing.
            if (q <= out)
                add(NotificationKind::stockOut, u"stock.out.", item.id, NotificationSeverity::critical,
                    QStringLiteral("Article en rupture"), title, std::nullopt, box, action);
            else if (q <= low)
                add(NotificationKind::stockLow, u"stock.low.", item.id, NotificationSeverity::info,
                    QStringLiteral("Stock presque épuisé"), title % u" — il en reste " % QString::number(q),
                    std::nullopt, box, action);
        }
    }

    void events()
    {
        for (const CustomCalendarEvent &event : *m_sources.customCalendarEvents) {
            // Days are compared, not instants: an event of this morning stays in the list until
            // midnight.
            if (m_clock.localDay(event.date) != m_today)
                continue;
            add(NotificationKind::calendarEventToday, u"calendar.today.", event.id,
                NotificationSeverity::info, QStringLiteral("Événement aujourd'hui"),
                event.title.isEmpty() ? QStringLiteral("Événement") : event.title, event.date, QStringLiteral("calendar"),
                {NotificationAction::Kind::goToCalendar, {}});
        }
    }

    // Announces activities that end within 7 days, the last day included ("fin dans 0 j").
    // Cancelled ones and those without an end date are passed over.
    void projects()
    {
        for (const ProjectItem &project : *m_sources.projects) {
            if (!project.endDate || project.isCancelled)
                continue;
            const qint64 d = daysTo(*project.endDate);
            if (d < 0 || d > 7)
                continue;
            add(NotificationKind::projectEndingSoon, u"project.ending.", project.id,
                NotificationSeverity::info, QStringLiteral("Activité bientôt terminée"),
                (project.title.isEmpty() ? QStringLiteral("Activité") : project.title) + QStringLiteral(" — fin dans ")
                    + QString::number(d) + QStringLiteral(" j"),
                project.endDate, QStringLiteral("flag.fill"), {NotificationAction::Kind::openProject, project.id});
        }
    }

    const NotificationSources &m_sources;
    const CalendarClock &m_clock;
    const QDate m_today;
    // Null when the caller gave no cache, in which case each document is worked out anew.
    NotificationDocumentCache::Data *m_cache;
    QSet<QUuid> m_cancelledProjects;
    IdTable<bool> m_cancelledIDs; // the same, for the look-ups
    // A deque: the readings handed out stay where they are.
    mutable std::deque<StatusReading> m_readings;
    // Points into m_readings and is set at the start of documents().
    const StatusReading *m_noStatus = nullptr;
    IdTable<const StatusReading *> m_quoteReadings;
    IdTable<const StatusReading *> m_invoiceReadings;
    QList<NotificationItem> m_items;
};

} // namespace

namespace {

// A snooze ends at its very instant: with `now` equal to snoozedUntil the item shows again. A
// refusal hides the item whatever the snooze says.
bool hides(const NotificationState &state, const QDateTime &now)
{
    return state.neverShow || (state.snoozedUntil && *state.snoozedUntil > now);
}

} // namespace

// Gives the items in the order they were built, with the user's states left out of account.
QList<NotificationItem> buildAll(const NotificationSources &sources, const QDateTime &now, const CalendarClock &clock,
                                 NotificationDocumentCache *cache)
{
    return Builder(sources, now, clock, cache).build();
}

// Builds, removes what the states hide, then sorts. The cache is filled before the removal, so it
// does not depend on the states.
QList<NotificationItem> buildNotificationItems(const NotificationSources &sources, const QDateTime &now,
                                               const CalendarClock &clock, NotificationDocumentCache *cache)
{
    QList<NotificationItem> items = buildAll(sources, now, clock, cache);
    // The states that hide their item now, read once: most states hide
    // nothing, and a look-up by text per item costs more than one per state.
    QSet<QString> hidden;
    const NotificationStates &states = *sources.notificationStates;
    // A state whose item does not exist today merely adds an id that matches nothing.
    for (auto state = states.cbegin(); state != states.cend(); ++state) {
        if (hides(state.value(), now))
            hidden.insert(state.key());
    }
    if (!hidden.isEmpty())
        items.removeIf([&](const NotificationItem &item) { return hidden.contains(item.id); });
    // Their positions sorted, the items moved once, in the order of
    // compareNotificationItems read from one key made per item: comparing two
    // dates converts both, and a sort of thousands compares each many times.
    // The key holds, from the highest bits: the severity, most severe first;
    // an invalid date (before every valid one, as QDateTime has it), a valid
    // one, no date; the instant of a valid date; the position, which keeps
    // the items that compare equal in the order they were built.
    std::vector<unsigned __int128> keys;
    keys.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const NotificationItem &item = items.at(i);
        // Numbers the three cases so that a plain comparison orders them: invalid 0, valid 1, none
        // 2.
        const unsigned dating = !item.date ? 2 : item.date->isValid() ? 1 : 0;
        // Flipping the top bit turns the signed order into an unsigned one: -1 ms, before 1970,
        // becomes 0x7FFFFFFFFFFFFFFF and 0 becomes 0x8000000000000000, so the earlier instant
        // stays the smaller.
        const quint64 instant = dating == 1 ? quint64(item.date->toMSecsSinceEpoch()) ^ (quint64(1) << 63) : 0;
        // Severity 2 with a valid date gives 0 * 3 + 1 = 1, severity 0 without a date gives 2 * 3
        // + 2 = 8. The clamp keeps the subtraction from going below zero.
        const unsigned rank = unsigned(2 - std::clamp(int(item.severity), 0, 2)) * 3 + dating;
        // The position fills bits 0 to 31, the instant bits 32 to 95 and the rank those from 96
        // up, so no part spills into another.
        keys.push_back((static_cast<unsigned __int128>(rank) << 96) | (static_cast<unsigned __int128>(instant) << 32)
                       | quint32(i));
    }
    // No two keys are equal, as the positions differ, so an unstable sort still gives a single,
    // repeatable order.
    std::sort(keys.begin(), keys.end());
    std::vector<qsizetype> order;
    order.reserve(keys.size());
    // The cast to 32 bits cuts off the rank and the instant, and leaves the position.
    for (const unsigned __int128 key : keys)
        order.push_back(qsizetype(quint32(key)));
    QList<NotificationItem> sorted;
    sorted.reserve(items.size());
    // Each position occurs once in `order`, so no item is moved from twice. `items` is not read
    // afterwards.
    for (const qsizetype position : order)
        sorted.append(std::move(items[position]));
    return sorted;
}

// An id without a state is visible. It shares hides() with the list above, so both agree at the
// instant a snooze ends.
bool isNotificationVisible(const NotificationStates &states, const QString &id, const QDateTime &now)
{
    const auto found = states.constFind(id);
    return found == states.cend() || !hides(*found, now);
}

// The sort keys of buildNotificationItems() encode this same order, so a change here has to be
// made there as well.
bool compareNotificationItems(const NotificationItem &a, const NotificationItem &b)
{
    if (a.severity != b.severity)
        return a.severity > b.severity;
    // Reached with equal severities: the item that has a date comes first.
    if (a.date.has_value() != b.date.has_value())
        return a.date.has_value();
    // Two items without dates compare equal, neither being before the other, as a sort requires.
    return a.date && *a.date < *b.date;
}

// Tells when the list has to be looked at again. With `now` at 14:00 and snoozes until 13:00,
// 16:00 and 09:00 tomorrow, the answer is 16:00.
QDateTime nextVisibilityChange(const NotificationStates &states, const QDateTime &now, const CalendarClock &clock)
{
    // The start of the next day is the latest answer, because the day counts change then. It comes
    // from the clock rather than from adding 24 hours, as a day with a time change is shorter or
    // longer.
    QDateTime next = clock.startOfDay(clock.localDay(now).addDays(1));
    for (const NotificationState &state : states) {
        // Snoozes already over are skipped, and so are refused items, which stay hidden when their
        // snooze ends.
        if (!state.neverShow && state.snoozedUntil && *state.snoozedUntil > now && *state.snoozedUntil < next)
            next = *state.snoozedUntil;
    }
    return next;
}

// Reduces both instants to days of the clock first, so 23:00 and 01:00 the next morning are one
// day apart.
QString relativeDayText(const QDateTime &date, const QDateTime &now, const CalendarClock &clock)
{
    return relativeDayText(clock.localDay(date), clock.localDay(now));
}

// Two days ahead reads "dans 2 j" and two days back "il y a 2 j"; the nearest days have words of
// their own.
QString relativeDayText(const QDate &day, const QDate &today)
{
    const qint64 n = today.daysTo(day);
    if (n == 0)
        return QStringLiteral("aujourd'hui");
    if (n == 1)
        return QStringLiteral("demain");
    if (n == -1)
        return QStringLiteral("hier");
    if (n > 0)
        return QStringLiteral("dans ") + QString::number(n) + QStringLiteral(" j");
    return QStringLiteral("il y a ") + QString::number(-n) + QStringLiteral(" j");
}

// One item gives 94 + 20 = 114 and four give 396; five would give 490 and are held at 440. An
// empty list has a fixed height of 110.
int listHeight(int count)
{
    return count <= 0 ? 110 : std::min(94 * count + 20, 440);
}

// Counted from `now`, not from the end of an earlier snooze, with parts of a millisecond cut off.
// A refusal already set is left in place and goes on hiding the item.
NotificationState snoozed(NotificationState state, const QDateTime &now, double seconds)
{
    state.snoozedUntil = now.addMSecs(qint64(seconds * 1000.0));
    state.toastDismissed = false;
    return state;
}

NotificationState toastHidden(NotificationState state, const QDateTime &now)
{
    state.toastDismissed = true;
    // The first instant is kept when the toast is hidden again later.
    if (!state.firstToastedAt)
        state.firstToastedAt = now;
    return state;
}

// Leaves the snooze and the toast fields alone, since hides() looks at the refusal first.
NotificationState neverShown(NotificationState state)
{
    state.neverShow = true;
    return state;
}

// Uses the item's id as the identifier, so asking again for the same item replaces the waiting
// request, and an activated notification leads back to its item. The session is not set here.
NotificationRequest systemRequest(const NotificationItem &item)
{
    NotificationRequest request;
    request.identifier = item.id;
    request.title = item.title;
    request.body = item.message;
    request.sound = true;
    request.critical = item.severity == NotificationSeverity::critical;
    // Shown a second after the toast.
    request.trigger = NotificationTrigger::after(1000);
    return request;
}

} // namespace NotificationItems
