/*
 * Keeps results derived from the store's lists, such as lowered search texts, positions, ranks and
 * sort orders, so that repeated list building can reuse them. ListCache stores each result beside
 * the source list it was computed from, and returns it as long as sameList accepts the list now
 * passed. After a change, the client caches repair single entries where they can, while project
 * titles and issue keys are rebuilt whole. clientList builds on clientNames, and
 * documentIssueOrder on documentIssueKeys. SearchCorpus joins the texts of many records into one
 * string to search them in one pass, and LocalCalendar turns instants into local days.
 */
#include "lists/list_cache.h"

#include "accounting/accounting_data.h"

#include "lists/list_lookups.h"
#include "lists/list_search.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <numeric>

namespace {

// The rank of each element by a text key in the French order, case ignored:
// sorting by rank gives the order of the texts, equal texts sharing a rank.
template<class T, class KeyOf>
QList<qsizetype> textRanks(const QList<T> &elements, KeyOf keyOf)
{
    // The keys are computed once up front, because the sort compares each of them many times.
    QStringList keys;
    keys.reserve(elements.size());
    for (const T &element : elements)
        keys.append(keyOf(element));
    QList<qsizetype> order(elements.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    auto compare = [&](qsizetype a, qsizetype b) {
        return FrenchCollation::compare(keys.at(a), keys.at(b), Qt::CaseInsensitive);
    };
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return compare(a, b) < 0; });
    QList<qsizetype> ranks(elements.size());
    // A rank is the place of the first element of a group of equal texts, so ranks can have gaps.
    // Keys "b", "a", "A" give the order 1, 2, 0 and the ranks 2, 0, 0: "A" takes the rank of "a",
    // and "b" keeps its place 2.
    for (qsizetype i = 0; i < order.size(); ++i)
        ranks[order.at(i)] = i > 0 && compare(order.at(i - 1), order.at(i)) == 0 ? ranks.at(order.at(i - 1)) : i;
    return ranks;
}

} // namespace

void SearchCorpus::reserve(qsizetype characters, qsizetype records)
{
    m_text.reserve(characters);
    // One more than the records, since matches() reads the end of a record as the start that
    // follows it, including for the last one.
    m_starts.reserve(records + 1);
}

void SearchCorpus::separate()
{
    // The flag is cleared even when the text that follows is empty, so an empty first field still
    // puts a space before the second.
    if (!m_firstText)
        m_text.append(QLatin1Char(' '));
    m_firstText = false;
}

void SearchCorpus::appendText(QStringView text)
{
    separate();
    appendLowered(m_text, text);
}

// The text must already be lowered: it is stored as given, and matches() compares it with a
// lowered query.
void SearchCorpus::appendLoweredText(QStringView loweredText)
{
    separate();
    m_text.append(loweredText);
}

QList<bool> SearchCorpus::matches(const QString &loweredQuery) const
{
    // Without any start the subtraction gives -1, which is raised to 0 records.
    const qsizetype records = qMax<qsizetype>(m_starts.size() - 1, 0);
    // An empty query matches every record.
    QList<bool> found(records, loweredQuery.isEmpty());
    if (loweredQuery.isEmpty())
        return found;
    const TextFinder finder(loweredQuery);
    qsizetype record = 0;
    qsizetype from = 0;
    while (record < records) {
        const qsizetype at = finder.indexIn(m_text, from);
        if (at < 0)
            break;
        // A match lies inside one field, so inside one record.
        while (m_starts.at(record + 1) <= at)
            ++record;
        found[record] = true;
        // One hit settles a record, so the search resumes at the next one. With starts 0, 10, 25,
        // a hit at 12 marks record 1 and the next search begins at 25.
        from = m_starts.at(record + 1);
        ++record;
    }
    return found;
}

bool DocumentSearchCache::describes(const QList<CommercialDocumentItem> &documents, const QList<ClientItem> &clients,
                                    const QList<ProjectItem> &projects, const QList<TagItem> &quoteStatuses,
                                    const QList<TagItem> &invoiceStatuses) const
{
    // The members need this-> because the parameters have the same names. One list that differs is
    // enough to refuse the cache.
    return sameList(this->documents, documents) && sameList(this->clients, clients)
           && sameList(this->projects, projects) && sameList(this->quoteStatuses, quoteStatuses)
           && sameList(this->invoiceStatuses, invoiceStatuses);
}

namespace {

// The same identifiers in the same places.
bool sameClients(const QList<ClientItem> &a, const QList<ClientItem> &b)
{
    // Must come before the loop, which indexes b with the positions of a.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).id != b.at(i).id)
            return false;
    }
    return true;
}

// What ClientItem::displayName and ClientItem::sortName read.
bool sameNaming(const ClientItem &a, const ClientItem &b)
{
    // A field that either name starts to read must be added here too, or the caches would keep old
    // names after an edit of that field.
    return a.kind == b.kind && a.company == b.company && a.lastName == b.lastName && a.firstName == b.firstName;
}

QString titleField(const QString &displayName, const ClientItem &client)
{
    // displayName arrives already lowered, so only the company is lowered here.
    QString title = displayName;
    title.append(QLatin1Char(' '));
    appendLowered(title, client.company);
    return title;
}

} // namespace

const ClientNames &ListCache::clientNames(const QList<ClientItem> &clients)
{
    if (m_clientNames && sameList(m_clientNames->source, clients))
        return *m_clientNames;
    // With the same identifiers in the same places, the positions stay right and only the clients
    // whose naming fields changed are computed again.
    if (m_clientNames && sameClients(m_clientNames->source, clients)) {
        ClientNames &names = *m_clientNames;
        for (qsizetype i = 0; i < clients.size(); ++i) {
            if (!sameNaming(names.source.at(i), clients.at(i))) {
                names.shownNames[i] = clients.at(i).displayName();
                names.displayNames[i] = loweredText(names.shownNames.at(i));
            }
        }
        // Replaced only after the loop, which needs the old list to find what changed.
        names.source = clients;
        return names;
    }
    ClientNames names;
    names.source = clients;
    names.positions = ListLookups::firstPositions(clients);
    names.displayNames.reserve(clients.size());
    names.shownNames.reserve(clients.size());
    for (const ClientItem &client : clients) {
        names.shownNames.append(client.displayName());
        names.displayNames.append(loweredText(names.shownNames.last()));
    }
    m_clientNames = std::move(names);
    return *m_clientNames;
}

namespace {

QList<qsizetype> orderOfRanks(const QList<qsizetype> &ranks)
{
    QList<qsizetype> order(ranks.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Turns ranks into positions: ranks 2, 0, 0 give 1, 2, 0. Equal ranks stay in store order.
    std::stable_sort(order.begin(), order.end(), [&ranks](qsizetype a, qsizetype b) { return ranks[a] < ranks[b]; });
    return order;
}

} // namespace

const ClientListCache &ListCache::clientList(const QList<ClientItem> &clients)
{
    if (m_clientList && sameList(m_clientList->source, clients))
        return *m_clientList;
    // Called before any comparison, so that the title fields below are made from up-to-date
    // display names. It has its own source list, so refreshing it leaves cache.source as the older
    // state to compare with.
    const ClientNames &names = clientNames(clients);
    if (m_clientList && sameClients(m_clientList->source, clients)) {
        ClientListCache &cache = *m_clientList;
        bool renamed = false;
        for (qsizetype i = 0; i < clients.size(); ++i) {
            const ClientItem &before = cache.source.at(i);
            const ClientItem &client = clients.at(i);
            if (!sameNaming(before, client)) {
                // The sort is repeated only if a sort name really changed; a new company, for
                // instance, may alter the title field alone.
                renamed = renamed || before.sortName() != client.sortName();
                cache.titleFields[i] = titleField(names.displayNames.at(i), client);
            }
            if (before.notes != client.notes)
                cache.notes[i] = loweredText(client.notes);
        }
        if (renamed) {
            // One changed name can move the ranks of other clients, so they are all computed
            // again.
            cache.nameRanks = textRanks(clients, [](const ClientItem &client) { return client.sortName(); });
            cache.nameOrder = orderOfRanks(cache.nameRanks);
        }
        cache.source = clients;
        return cache;
    }
    ClientListCache cache;
    cache.source = clients;
    cache.titleFields.reserve(clients.size());
    cache.notes.reserve(clients.size());
    for (qsizetype i = 0; i < clients.size(); ++i) {
        const ClientItem &client = clients.at(i);
        cache.titleFields.append(titleField(names.displayNames.at(i), client));
        cache.notes.append(loweredText(client.notes));
    }
    cache.nameRanks = textRanks(clients, [](const ClientItem &client) { return client.sortName(); });
    cache.nameOrder = orderOfRanks(cache.nameRanks);
    m_clientList = std::move(cache);
    return *m_clientList;
}

const ProjectTitles &ListCache::projectTitles(const QList<ProjectItem> &projects)
{
    if (m_projectTitles && sameList(m_projectTitles->source, projects))
        return *m_projectTitles;
    ProjectTitles titles;
    titles.source = projects;
    titles.positions = ListLookups::firstPositions(projects);
    titles.titles.reserve(projects.size());
    for (const ProjectItem &project : projects)
        titles.titles.append(loweredText(project.title));
    m_projectTitles = std::move(titles);
    return *m_projectTitles;
}

const QList<qint64> &ListCache::documentIssueKeys(const QList<CommercialDocumentItem> &documents)
{
    if (m_documentIssueKeys && sameList(m_documentIssueKeys->source, documents))
        return m_documentIssueKeys->keys;
    DocumentIssueKeys keys;
    keys.source = documents;
    keys.keys.reserve(documents.size());
    // An invalid issue date gets the smallest key, which places the document first in ascending
    // order and last in descending order.
    for (const CommercialDocumentItem &document : documents)
        keys.keys.append(document.issueDate.isValid() ? document.issueDate.toMSecsSinceEpoch()
                                                      : std::numeric_limits<qint64>::min());
    m_documentIssueKeys = std::move(keys);
    return m_documentIssueKeys->keys;
}

const QList<qsizetype> &ListCache::documentIssueOrder(const QList<CommercialDocumentItem> &documents, bool ascending)
{
    const QList<qint64> &keys = documentIssueKeys(documents);
    std::optional<DocumentIssueOrder> &kept = m_documentIssueOrders[ascending ? 1 : 0];
    // Compares the keys and not the documents, so an edit that leaves the issue dates alone keeps
    // the order. The sharing test avoids comparing element by element when both lists are the same
    // data.
    if (kept && (kept->keys.isSharedWith(keys) || kept->keys == keys))
        return kept->positions;
    DocumentIssueOrder order;
    order.keys = keys;
    order.positions.resize(keys.size());
    std::iota(order.positions.begin(), order.positions.end(), qsizetype(0));
    // Descending order swaps the operands instead of reversing the ascending result, which would
    // also reverse equal dates. Keys 5, 9, 5 give 0, 2, 1 ascending and 1, 0, 2 descending.
    if (ascending)
        std::stable_sort(order.positions.begin(), order.positions.end(),
                         [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(order.positions.begin(), order.positions.end(),
                         [&keys](qsizetype a, qsizetype b) { return keys[b] < keys[a]; });
    kept = std::move(order);
    return kept->positions;
}

LocalCalendar::LocalCalendar()
{
    // Read the time zone again, as the calendar of the system would.
    tzset();
    m_evaluation = std::make_unique<LocalDayEvaluation>();
}

// Defined here because std::unique_ptr needs the complete LocalDayEvaluation type to delete it.
LocalCalendar::~LocalCalendar() = default;

QDate LocalCalendar::date(const QDateTime &instant) const
{
    if (!instant.isValid())
        return {};
    const qint64 msecs = instant.toMSecsSinceEpoch();
    // Rounds down, where integer division rounds towards zero. For -1 ms the division gives 0 and
    // the correction -1, the last second before the epoch; -1000 ms has no remainder and stays -1.
    const qint64 secs = msecs / 1000 - (msecs % 1000 < 0 ? 1 : 0);
    // The C library's day, learnt per day of the zone.
    if (const std::optional<QDate> day = localDayOfSecond(secs))
        return *day;
    // Qt does the conversion when localDayOfSecond gives no day.
    return instant.toLocalTime().date();
}
