/*
 * Filters, orders and searches the quotes and invoices, and derives their status and alert states.
 * DocumentRules carries what one evaluation shares: status readings, project positions and the
 * calendar, each obtained at first need. filteredDocumentIndices applies the plain filters, then
 * the alert rule, then the search, and finally orders the positions by issue date. The search uses
 * a corpus kept in the list cache, or the fields of each document when the corpus does not accept
 * the query. One-off questions build their own rules, while DocumentStatusReading keeps one set
 * for repeated reads; both refer to the ListData they were given, which must outlive them.
 */
#include "lists/document_list.h"

#include "components/record_lookups.h"
#include "lists/client_service_lists.h"
#include "lists/list_cache.h"
#include "lists/list_data.h"
#include "lists/list_lookups.h"
#include "lists/list_orders.h"
#include "model/text_equality.h"


namespace {

// The rules recognise a status by its name, not its identifier: a status whose name is neither of
// these two counts as open.
const QString draftStatus = QStringLiteral("brouillon");
const QString paidStatus = QStringLiteral("payé");
// Search text for a document whose status is absent or not found.
const QString noStatus = QStringLiteral("Sans statut");

QString kindWord(CommercialDocumentKind kind)
{
    return kind == CommercialDocumentKind::invoice ? QStringLiteral("Facture") : QStringLiteral("Devis");
}


QDate dueDayOf(const LocalCalendar &calendar, const CommercialDocumentItem &document)
{
    // Works on calendar days: a document issued on the 10th with 15 due days is due on the 25th.
    // If the addition leaves the range of QDate, the issue day stands in, so a valid issue day
    // always gives a valid due day.
    const QDate issued = calendar.date(document.issueDate);
    const QDate due = issued.addDays(document.dueDays);
    return due.isValid() ? due : issued;
}

// Lower-cased status names by identifier (first tag of the list), for the search.
QHash<QUuid, QString> loweredNames(const QList<TagItem> &statuses)
{
    QHash<QUuid, QString> names;
    for (const TagItem &tag : statuses) {
        // insert would replace an earlier entry, so the test is what lets the first of two equal
        // identifiers win, as in DocumentRules::status.
        if (!names.contains(tag.id))
            names.insert(tag.id, loweredText(tag.name));
    }
    return names;
}

} // namespace

// The status names of the rules and what they mean, read once per status of
// the evaluation: comparing the names anew for each document costs a Unicode
// normalisation each time they differ. Outside the rules' class, so that its
// default initialisers are known where the class holds an optional of them.
namespace DocumentStatusReadings {

// Both flags false means an open status, neither draft nor paid; the alert rules for invoices
// depend on that reading.
struct RuleStatus
{
    QString name;
    bool draft = false;
    bool paid = false;
};

struct RuleStatuses
{
    // Quotes and invoices have separate status lists, so the same identifier may be known in one
    // map and not in the other.
    QHash<QUuid, RuleStatus> quotes;
    QHash<QUuid, RuleStatus> invoices;
    RuleStatus none;
};

} // namespace DocumentStatusReadings

// The rules of one evaluation over many documents.
class DocumentRules
{
public:
    using Status = DocumentStatusReadings::RuleStatus;
    using Statuses = DocumentStatusReadings::RuleStatuses;

    // Does no work beyond keeping its arguments. A caller that asks only about status or cancelled
    // projects can pass a null date, because today is read only by the day counts of
    // matchesAlertState.
    DocumentRules(const ListData &data, QDate today)
        : m_data(data)
        , m_today(today)
    {
    }

    // The returned reference points into the readings held by this object: it lasts as long as the
    // rules do, and the maps are not changed after they are filled.
    const Status &status(const CommercialDocumentItem &document) const
    {
        if (!m_statuses) {
            m_statuses.emplace();
            m_statuses->none = reading(RecordLookups::documentStatusName(std::nullopt));
            // The pairs hold pointers, so the loop fills the member's own two maps rather than
            // copies of them.
            for (auto [list, statuses] : {std::pair{&m_data.quoteStatuses, &m_statuses->quotes},
                                          std::pair{&m_data.invoiceStatuses, &m_statuses->invoices}}) {
                for (const TagItem &tag : *list) {
                    if (!statuses->contains(tag.id))
                        statuses->insert(tag.id, reading(RecordLookups::documentStatusName(tag)));
                }
            }
        }
        if (!document.statusID)
            return m_statuses->none;
        // The kind chooses the map, so a quote that carries the identifier of an invoice status is
        // read as having none.
        const QHash<QUuid, Status> &statuses =
            document.kind == CommercialDocumentKind::invoice ? m_statuses->invoices : m_statuses->quotes;
        const auto it = statuses.constFind(*document.statusID);
        // An identifier missing from the list, such as that of a removed status, is treated like
        // no status at all.
        return it == statuses.cend() ? m_statuses->none : it.value();
    }

    const QString &statusName(const CommercialDocumentItem &document) const { return status(document).name; }

    const ProjectItem *project(const QUuid &id) const
    {
        // Borrowed from the cache rather than copied, so the project list must stay unchanged
        // while these rules are in use.
        if (!m_projectPositions)
            m_projectPositions = &m_data.cache().projectTitles(m_data.projects).positions;
        return ListLookups::findAt(m_data.projects, *m_projectPositions, id);
    }

    // One cancelled project among those linked is enough, and a draft never qualifies. The
    // document's kind is not tested here; hasCancelledProjectInvoices checks it before calling.
    bool isInvoiceOfCancelledProject(const CommercialDocumentItem &document) const
    {
        for (const QUuid &id : document.linkedProjectIDs) {
            // A link to a project that cannot be found gives a null pointer and is passed over.
            const ProjectItem *linked = project(id);
            if (linked && linked->isCancelled)
                return !status(document).draft;
        }
        return false;
    }

    // The alert-state keys, told apart once per evaluation rather than per document.
    enum class Alert { expired, soon, valid, late, cancelled, depositRefunded, depositKept, other };
    static Alert alert(const QString &key)
    {
        // Pairs of pointers avoid copying the key texts on each call. A key that matches none of
        // them becomes other, which sets no condition.
        for (auto [text, alert] : {std::pair{&DocumentAlert::expired, Alert::expired},
                                   std::pair{&DocumentAlert::soon, Alert::soon},
                                   std::pair{&DocumentAlert::valid, Alert::valid},
                                   std::pair{&DocumentAlert::late, Alert::late},
                                   std::pair{&DocumentAlert::cancelled, Alert::cancelled},
                                   std::pair{&DocumentAlert::depositRefunded, Alert::depositRefunded},
                                   std::pair{&DocumentAlert::depositKept, Alert::depositKept}}) {
            if (key == *text)
                return alert;
        }
        return Alert::other;
    }

    // The lambdas put off the date and status work until a branch needs it. validityDays reads the
    // optional validity date without a test, so each branch must check that date before calling
    // it.
    bool matchesAlertState(const CommercialDocumentItem &document, Alert key) const
    {
        const bool isInvoice = document.kind == CommercialDocumentKind::invoice;
        auto validityDays = [&] { return m_today.daysTo(calendar().date(*document.validityDate)); };
        auto dueDays = [&] { return m_today.daysTo(dueDay(document)); };
        auto isDraft = [&] { return status(document).draft; };
        auto isOpen = [&] {
            const Status &s = status(document);
            return !s.draft && !s.paid;
        };

        // A validity day of yesterday counts -1 and is expired; today counts 0 and is not.
        if (key == Alert::expired)
            return document.validityDate && validityDays() < 0;
        // The window depends on the kind: an open invoice due today or within 3 days, a quote
        // other than a draft whose validity ends today or within 7 days. An invoice due in 4 days
        // is not soon.
        if (key == Alert::soon) {
            if (isInvoice) {
                if (!isOpen())
                    return false;
                const qint64 days = dueDays();
                return days >= 0 && days <= 3;
            }
            if (!document.validityDate || isDraft())
                return false;
            const qint64 days = validityDays();
            return days >= 0 && days <= 7;
        }
        // Starts where the quotes' soon window stops: 7 days left is soon, 8 is valid. Without a
        // validity date, a document is neither.
        if (key == Alert::valid)
            return document.validityDate && !isDraft() && validityDays() >= 8;
        // An invoice due today counts 0, so it is soon; tomorrow it counts -1 and becomes late. A
        // draft or paid invoice is never late.
        if (key == Alert::late)
            return isInvoice && isOpen() && dueDays() < 0;
        if (key == Alert::cancelled)
            return isInvoiceOfCancelledProject(document);
        // The two deposit states narrow the cancelled state: the refund status alone is not enough
        // without a cancelled project.
        if (key == Alert::depositRefunded)
            return isInvoiceOfCancelledProject(document)
                   && document.acompteRefundStatus == AcompteRefundStatus::refunded;
        if (key == Alert::depositKept)
            return isInvoiceOfCancelledProject(document) && document.acompteRefundStatus == AcompteRefundStatus::kept;
        return true;
    }

    QDate dueDay(const CommercialDocumentItem &document) const { return dueDayOf(calendar(), document); }
    QDate issueDay(const CommercialDocumentItem &document) const { return calendar().date(document.issueDate); }

private:
    const LocalCalendar &calendar() const
    {
        // Made at the first day computation and reused, so a list filtered without any dates does
        // not make one here.
        if (!m_calendar)
            m_calendar.emplace();
        return *m_calendar;
    }

    static Status reading(QString name)
    {
        // The flags are read before the name is moved: in the braces below, the move comes first,
        // and the name could no longer be compared after it.
        const bool draft = textsEqual(name, draftStatus);
        const bool paid = textsEqual(name, paidStatus);
        return {std::move(name), draft, paid};
    }

    // Held by reference, so the data must outlive the rules.
    const ListData &m_data;
    QDate m_today;
    // The three mutable members are filled by const methods at first use, so even const calls
    // write to the object and must not run on it from several threads at once.
    mutable std::optional<LocalCalendar> m_calendar;
    mutable std::optional<Statuses> m_statuses;
    mutable const QHash<QUuid, qsizetype> *m_projectPositions = nullptr;
};

namespace {

// The search corpus of the documents, kept while its lists stay the same.
const SearchCorpus &documentCorpus(const ListData &data)
{
    ListCache &cache = data.cache();
    // The corpus holds text from all five lists, so each must be checked: a renamed client or
    // project makes the stored text out of date even if no document changed.
    if (cache.documentSearch
        && cache.documentSearch->describes(data.documents, data.clients, data.projects, data.quoteStatuses,
                                           data.invoiceStatuses))
        return cache.documentSearch->corpus;

    const ClientNames &clients = cache.clientNames(data.clients);
    const ProjectTitles &projects = cache.projectTitles(data.projects);
    const QHash<QUuid, QString> quoteStatuses = loweredNames(data.quoteStatuses);
    const QHash<QUuid, QString> invoiceStatuses = loweredNames(data.invoiceStatuses);
    const QString withoutStatus = loweredText(noStatus);
    const QString quoteWord = loweredText(kindWord(CommercialDocumentKind::quote));
    const QString invoiceWord = loweredText(kindWord(CommercialDocumentKind::invoice));
    // Built aside and stored only when complete, so the cache never holds a half-filled corpus.
    DocumentSearchCache built{data.documents, data.clients, data.projects, data.quoteStatuses, data.invoiceStatuses, {}};
    SearchCorpus &corpus = built.corpus;
    // A size hint of 128 per document, so 1,000 documents reserve 128,000; the second figure is
    // the number of records.
    corpus.reserve(data.documents.size() * 128, data.documents.size());
    for (const CommercialDocumentItem &document : data.documents) {
        const bool invoice = document.kind == CommercialDocumentKind::invoice;
        // Each document gets one record, in list order and without gaps, because
        // filteredDocumentIndices reads the matches by document position.
        corpus.beginRecord();
        // The fields carry the same texts as documentSearchFields: number and kind word, notes,
        // status, project titles, client name. A text added to only one of the two would make
        // results depend on which route the query takes.
        corpus.beginField();
        corpus.appendText(document.number);
        corpus.appendLoweredText(invoice ? invoiceWord : quoteWord);
        corpus.endField();
        corpus.beginField();
        corpus.appendText(document.notes);
        corpus.endField();
        const QHash<QUuid, QString> &statuses = invoice ? invoiceStatuses : quoteStatuses;
        // Both outcomes are iterators of the same map, so an absent identifier and an unknown one
        // end in the same test below.
        const auto status = document.statusID ? statuses.constFind(*document.statusID) : statuses.cend();
        corpus.beginField();
        corpus.appendLoweredText(status != statuses.cend() ? status.value() : withoutStatus);
        corpus.endField();
        corpus.beginField();
        // A document without projects still opens and closes this field, and links to unknown
        // projects add no text to it.
        for (const QUuid &id : document.linkedProjectIDs) {
            const auto project = projects.positions.constFind(id);
            if (project != projects.positions.cend())
                corpus.appendLoweredText(projects.titles.at(project.value()));
        }
        corpus.endField();
        corpus.beginField();
        const auto client = document.clientID ? clients.positions.constFind(*document.clientID)
                                              : clients.positions.cend();
        if (client != clients.positions.cend())
            corpus.appendLoweredText(clients.displayNames.at(client.value()));
        corpus.endField();
    }
    corpus.finish();
    // The corpus reference above points into the object being moved from, so the result is read
    // from the cache instead.
    cache.documentSearch = std::move(built);
    return cache.documentSearch->corpus;
}

} // namespace

void DocumentFilters::clearAll()
{
    // The kind, the search text and the sort direction are left as they are.
    selectedDocumentYearFilter.reset();
    selectedDocumentMonthFilter.reset();
    selectedDocumentStatusFilterID.clear();
    documentAlertFilter.reset();
    selectedDocumentClientFilter.reset();
}

qint64 daysFromToday(QDate today, const QDateTime &date)
{
    // Counts local calendar days, not spans of 24 hours: yesterday gives -1, today 0 and tomorrow
    // 1, whatever the time of day.
    return today.daysTo(LocalCalendar().date(date));
}

QDate documentDueDay(const CommercialDocumentItem &document)
{
    return dueDayOf(LocalCalendar(), document);
}

QList<qsizetype> filteredDocumentIndices(const ListData &data, const DocumentFilters &filters, QDate today)
{
    const DocumentRules rules(data, today);
    const ListSearch search(filters.searchText);
    // Statuses belong to one kind, so the selected ones have no effect until a kind is chosen.
    const bool filterStatus = filters.selectedDocumentKindFilter && !filters.selectedDocumentStatusFilterID.isEmpty();
    // Year and month work independently here: a month without a year keeps that month of every
    // year.
    const bool filterPeriod = filters.selectedDocumentYearFilter || filters.selectedDocumentMonthFilter;
    // Any other key keeps every document, as no key does.
    const DocumentRules::Alert alert = filters.documentAlertFilter ? DocumentRules::alert(*filters.documentAlertFilter)
                                                                   : DocumentRules::Alert::other;
    // One pass over the search corpus finds the matching documents; a query
    // that the corpus cannot take is matched document by document.
    std::optional<QList<bool>> found;
    // found stays empty both without a search and when the corpus does not accept the query; the
    // loop tells the two apart by testing the search first.
    if (!search.isEmpty() && SearchCorpus::accepts(search.query()))
        found = documentCorpus(data).matches(search.query());

    QList<qsizetype> positions;
    for (qsizetype i = 0; i < data.documents.size(); ++i) {
        const CommercialDocumentItem &document = data.documents.at(i);
        if (filters.selectedDocumentKindFilter && document.kind != *filters.selectedDocumentKindFilter)
            continue;
        // While statuses are selected, a document without one is left out.
        if (filterStatus
            && !(document.statusID && filters.selectedDocumentStatusFilterID.contains(*document.statusID)))
            continue;
        // Compares two optionals, so a document without a client differs from any chosen client
        // and is dropped.
        if (filters.selectedDocumentClientFilter && document.clientID != filters.selectedDocumentClientFilter)
            continue;
        if (filterPeriod) {
            const QDate issued = rules.issueDay(document);
            if (filters.selectedDocumentYearFilter && issued.year() != *filters.selectedDocumentYearFilter)
                continue;
            if (filters.selectedDocumentMonthFilter && issued.month() != *filters.selectedDocumentMonthFilter)
                continue;
        }
        if (alert != DocumentRules::Alert::other && !rules.matchesAlertState(document, alert))
            continue;
        // Comes last, so that the fallback, which gathers the fields of one document at a time,
        // runs only for documents that passed the other filters.
        if (!search.isEmpty() && !(found ? found->at(i) : search.matches(documentSearchFields(data, document))))
            continue;
        positions.append(i);
    }

    // Most of a large list kept: the whole list's order, kept from one
    // evaluation to the next, read for the documents kept. Its ties are in
    // list order, as the sort of the positions (in list order) leaves them.
    if (positions.size() >= data.documents.size() / 4) {
        const QList<qsizetype> &order = data.cache().documentIssueOrder(data.documents, filters.documentSortAscending);
        // Each position was appended once, so equal counts mean nothing was filtered out and the
        // stored order is the answer as it stands. An empty list ends here too.
        if (positions.size() == data.documents.size())
            return order;
        // Marks the kept positions and reads them off in the stored order: with the order 3, 1, 0,
        // 2 and documents 0 and 3 kept, the result is 3, 0.
        std::vector<bool> kept(size_t(data.documents.size()), false);
        for (const qsizetype position : std::as_const(positions))
            kept[size_t(position)] = true;
        QList<qsizetype> ordered;
        ordered.reserve(positions.size());
        for (const qsizetype position : order) {
            if (kept[size_t(position)])
                ordered.append(position);
        }
        return ordered;
    }
    // Fewer than a quarter kept, such as 249 of 1,000: sorting those few replaces the walk through
    // the whole order.
    const QList<qint64> &keys = data.cache().documentIssueKeys(data.documents);
    // The descending sort swaps the comparison instead of reversing the ascending result, which
    // would also turn round the documents with equal keys.
    if (filters.documentSortAscending)
        std::stable_sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) { return keys[b] < keys[a]; });
    return positions;
}

QList<CommercialDocumentItem> filteredDocuments(const ListData &data, const DocumentFilters &filters, QDate today)
{
    return recordsAt(data.documents, filteredDocumentIndices(data, filters, today));
}

SearchFields documentSearchFields(const ListData &data, const CommercialDocumentItem &document)
{
    QStringList projectTitles;
    // Looks each project up in the list, with no use of the cached positions, which suits one
    // document better than a whole list. Unknown identifiers are left out.
    for (const QUuid &id : document.linkedProjectIDs) {
        if (const std::optional<ProjectItem> project = RecordLookups::storeItemByID(id, data.projects))
            projectTitles.append(project->title);
    }
    const std::optional<TagItem> tag = documentStatusTag(data, document);
    return {
        {SearchScopeField::title, {document.number, kindWord(document.kind)}},
        {SearchScopeField::notes, {document.notes}},
        {SearchScopeField::linkedClient, {clientDisplayName(data, document.clientID).value_or(QString())}},
        {SearchScopeField::linkedProject, projectTitles},
        {SearchScopeField::status, {tag ? tag->name : noStatus}},
    };
}

bool documentMatchesSearch(const ListData &data, const CommercialDocumentItem &document, const QString &searchText)
{
    return ListSearch(searchText).matches(documentSearchFields(data, document));
}

bool documentMatchesAlertState(const ListData &data, const CommercialDocumentItem &document, const QString &key,
                               QDate today)
{
    // A key that is not one of the alert states gives true, so it excludes no document.
    return DocumentRules(data, today).matchesAlertState(document, DocumentRules::alert(key));
}

const QList<TagItem> &documentStatuses(const ListData &data, CommercialDocumentKind kind)
{
    // The reference is to the list inside the data, so it is usable only while that data exists.
    return kind == CommercialDocumentKind::invoice ? data.invoiceStatuses : data.quoteStatuses;
}

std::optional<TagItem> documentStatusTag(const ListData &data, const CommercialDocumentItem &document)
{
    return RecordLookups::documentStatusTag(document, data.quoteStatuses, data.invoiceStatuses);
}

QString documentStatusName(const ListData &data, const CommercialDocumentItem &document)
{
    // The name is returned by value because the rules it is read from are gone at the end of this
    // statement. The null date is not read by the status rules.
    return DocumentRules(data, QDate()).statusName(document);
}

bool isInvoiceOfCancelledProject(const ListData &data, const CommercialDocumentItem &document)
{
    return DocumentRules(data, QDate()).isInvoiceOfCancelledProject(document);
}

DocumentStatusReading::DocumentStatusReading(const ListData &data)
    : m_rules(std::make_unique<const DocumentRules>(data, QDate()))
{
}

// Defined here, where DocumentRules is a complete type, as its owning pointer needs to delete it.
DocumentStatusReading::~DocumentStatusReading() = default;

const QString &DocumentStatusReading::name(const CommercialDocumentItem &document) const
{
    // The reference stays valid for as long as this reader exists, unlike the copy that
    // documentStatusName returns.
    return m_rules->statusName(document);
}

bool DocumentStatusReading::isPaid(const CommercialDocumentItem &document) const
{
    return m_rules->status(document).paid;
}

bool DocumentStatusReading::isDraft(const CommercialDocumentItem &document) const
{
    return m_rules->status(document).draft;
}

bool DocumentStatusReading::isInvoiceOfCancelledProject(const CommercialDocumentItem &document) const
{
    return m_rules->isInvoiceOfCancelledProject(document);
}

bool hasCancelledProjectInvoices(const ListData &data)
{
    // Without a cancelled activity, no invoice is one's: no look-up per invoice.
    if (std::none_of(data.projects.cbegin(), data.projects.cend(),
                     [](const ProjectItem &project) { return project.isCancelled; }))
        return false;
    // One set of rules serves the whole loop, so statuses and project positions are prepared once
    // at most.
    const DocumentRules rules(data, QDate());
    for (const CommercialDocumentItem &document : data.documents) {
        // The kind is tested here because the rule itself does not look at it; without the test a
        // quote linked to a cancelled project would count.
        if (document.kind == CommercialDocumentKind::invoice && rules.isInvoiceOfCancelledProject(document))
            return true;
    }
    return false;
}

QList<int> documentYears(const ListData &data)
{
    const LocalCalendar calendar;
    QList<int> years;
    // One year is collected per document, repeats included; distinctDescending then reduces them
    // to the choices of the filter.
    years.reserve(data.documents.size());
    for (const CommercialDocumentItem &document : data.documents)
        years.append(calendar.date(document.issueDate).year());
    return distinctDescending(years);
}

QList<int> documentMonths(const ListData &data, std::optional<int> selectedYear)
{
    // Months are offered only within a chosen year. With documents of March, January and March in
    // that year, the result is 1, 3.
    if (!selectedYear)
        return {};
    const LocalCalendar calendar;
    QList<int> months;
    for (const CommercialDocumentItem &document : data.documents) {
        const QDate issued = calendar.date(document.issueDate);
        if (issued.year() == *selectedYear)
            months.append(issued.month());
    }
    return distinctAscending(months);
}

QSet<QUuid> documentFilterClientIDs(const ListData &data)
{
    // May contain identifiers of clients that no longer exist, since only the documents are read.
    QSet<QUuid> named;
    for (const CommercialDocumentItem &document : data.documents) {
        if (document.clientID)
            named.insert(*document.clientID);
    }
    return named;
}

QList<ClientItem> documentClientFilterChoices(const ListData &data)
{
    // Going through the client list drops identifiers without a client and puts the rest in name
    // order.
    return clientsByName(data, documentFilterClientIDs(data));
}

QList<AlertStateChoice> invoiceQuickFilters(const ListData &data)
{
    QList<AlertStateChoice> choices;
    // This choice appears only when at least one invoice would match it, and then comes first; the
    // other two are always offered.
    if (hasCancelledProjectInvoices(data))
        choices.append({DocumentAlert::cancelled, QStringLiteral("Annulé"), QStringLiteral("red")});
    choices.append({DocumentAlert::late, QStringLiteral("En retard"), QStringLiteral("red")});
    choices.append({DocumentAlert::soon, QStringLiteral("Bientôt à échéance"), QStringLiteral("orange")});
    return choices;
}

QList<AlertStateChoice> quoteQuickFilters()
{
    // The three states cover separate ranges of days left: below 0, 0 to 7, and 8 or more. The
    // list needs no data, so it is the same for every store.
    return {
        {DocumentAlert::expired, QStringLiteral("Expiré"), QStringLiteral("red")},
        {DocumentAlert::soon, QStringLiteral("Bientôt expiré"), QStringLiteral("orange")},
        {DocumentAlert::valid, QStringLiteral("Valide"), QStringLiteral("green")},
    };
}

void chooseInvoiceAlertFilter(DocumentFilters &filters, const std::optional<QString> &key)
{
    // Choosing the current key again changes nothing, so statuses selected since then are kept.
    if (filters.documentAlertFilter == key)
        return;
    filters.documentAlertFilter = key;
    // Both filters would otherwise apply together, and the selected statuses could hide cancelled
    // invoices. Other keys, and no key, leave the status selection alone.
    if (key == DocumentAlert::cancelled)
        filters.selectedDocumentStatusFilterID.clear();
}
