#include "lists/document_list.h"

#include "lists/client_service_lists.h"
#include "lists/list_data.h"
#include "lists/list_lookups.h"
#include "lists/list_orders.h"
#include "model/text_equality.h"

#include <limits>

namespace {

const QString draftStatus = QStringLiteral("brouillon");
const QString paidStatus = QStringLiteral("payé");
const QString noStatus = QStringLiteral("Sans statut");

QString kindWord(CommercialDocumentKind kind)
{
    return kind == CommercialDocumentKind::invoice ? QStringLiteral("Facture") : QStringLiteral("Devis");
}

const TagItem *findStatusTag(const ListData &data, const CommercialDocumentItem &document)
{
    if (!document.statusID)
        return nullptr;
    return ListLookups::findByID(documentStatuses(data, document.kind), *document.statusID);
}

// The rules of one evaluation over many documents, with the activities looked
// up by identifier once.
class DocumentRules
{
public:
    DocumentRules(const ListData &data, QDate today)
        : m_data(data)
        , m_today(today)
    {
    }

    QString statusName(const CommercialDocumentItem &document) const
    {
        const TagItem *tag = findStatusTag(m_data, document);
        return loweredText(trimmedSpacesAndTabs(tag ? tag->name : noStatus));
    }

    const ProjectItem *project(const QUuid &id) const
    {
        if (!m_projects)
            m_projects = ListLookups::firstPositions(m_data.projects);
        return ListLookups::findAt(m_data.projects, *m_projects, id);
    }

    bool isInvoiceOfCancelledProject(const CommercialDocumentItem &document) const
    {
        for (const QUuid &id : document.linkedProjectIDs) {
            const ProjectItem *linked = project(id);
            if (linked && linked->isCancelled)
                return !textsEqual(statusName(document), draftStatus);
        }
        return false;
    }

    bool matchesAlertState(const CommercialDocumentItem &document, const QString &key) const
    {
        const bool isInvoice = document.kind == CommercialDocumentKind::invoice;
        auto validityDays = [&] { return daysFromToday(m_today, *document.validityDate); };
        auto dueDays = [&] { return m_today.daysTo(documentDueDay(document)); };
        auto isDraft = [&](const QString &name) { return textsEqual(name, draftStatus); };
        auto isOpen = [&](const QString &name) { return !isDraft(name) && !textsEqual(name, paidStatus); };

        if (key == DocumentAlert::expired)
            return document.validityDate && validityDays() < 0;
        if (key == DocumentAlert::soon) {
            if (isInvoice) {
                if (!isOpen(statusName(document)))
                    return false;
                const qint64 days = dueDays();
                return days >= 0 && days <= 3;
            }
            if (!document.validityDate || isDraft(statusName(document)))
                return false;
            const qint64 days = validityDays();
            return days >= 0 && days <= 7;
        }
        if (key == DocumentAlert::valid)
            return document.validityDate && !isDraft(statusName(document)) && validityDays() >= 8;
        if (key == DocumentAlert::late)
            return isInvoice && isOpen(statusName(document)) && dueDays() < 0;
        if (key == DocumentAlert::cancelled)
            return isInvoiceOfCancelledProject(document);
        if (key == DocumentAlert::depositRefunded)
            return isInvoiceOfCancelledProject(document)
                   && document.acompteRefundStatus == AcompteRefundStatus::refunded;
        if (key == DocumentAlert::depositKept)
            return isInvoiceOfCancelledProject(document) && document.acompteRefundStatus == AcompteRefundStatus::kept;
        return true;
    }

    bool matchesSearch(const ListSearch &search, const CommercialDocumentItem &document) const
    {
        if (search.matches({document.number, kindWord(document.kind)}) || search.matches({document.notes}))
            return true;
        const TagItem *tag = findStatusTag(m_data, document);
        if (search.matches({tag ? tag->name : noStatus}))
            return true;
        search.beginField();
        for (const QUuid &id : document.linkedProjectIDs) {
            if (const ProjectItem *linked = project(id))
                search.appendText(linked->title);
        }
        if (search.fieldMatches())
            return true;
        if (!document.clientID)
            return false;
        if (!m_clients)
            m_clients = ListLookups::firstPositions(m_data.clients);
        const ClientItem *client = ListLookups::findAt(m_data.clients, *m_clients, *document.clientID);
        return client && search.matches({client->displayName()});
    }

private:
    const ListData &m_data;
    QDate m_today;
    mutable std::optional<QHash<QUuid, qsizetype>> m_projects;
    mutable std::optional<QHash<QUuid, qsizetype>> m_clients;
};

qint64 issueKey(const CommercialDocumentItem &document)
{
    return document.issueDate.isValid() ? document.issueDate.toMSecsSinceEpoch()
                                        : std::numeric_limits<qint64>::min();
}

QList<ClientItem> clientsNamedBy(const ListData &data, const QSet<QUuid> &ids)
{
    QList<ClientItem> clients;
    for (const ClientItem &client : data.clients) {
        if (ids.contains(client.id))
            clients.append(client);
    }
    sortClientsByName(clients);
    return clients;
}

} // namespace

void DocumentFilters::clearAll()
{
    selectedDocumentYearFilter.reset();
    selectedDocumentMonthFilter.reset();
    selectedDocumentStatusFilterID.clear();
    documentAlertFilter.reset();
    selectedDocumentClientFilter.reset();
}

qint64 daysFromToday(QDate today, const QDateTime &date)
{
    return today.daysTo(localDate(date));
}

QDate documentDueDay(const CommercialDocumentItem &document)
{
    const QDate issued = localDate(document.issueDate);
    const QDate due = issued.addDays(document.dueDays);
    return due.isValid() ? due : issued;
}

QList<qsizetype> filteredDocumentIndices(const ListData &data, const DocumentFilters &filters, QDate today)
{
    const DocumentRules rules(data, today);
    const ListSearch search(filters.searchText);
    const bool filterStatus = filters.selectedDocumentKindFilter && !filters.selectedDocumentStatusFilterID.isEmpty();
    const bool filterPeriod = filters.selectedDocumentYearFilter || filters.selectedDocumentMonthFilter;

    QList<qsizetype> positions;
    for (qsizetype i = 0; i < data.documents.size(); ++i) {
        const CommercialDocumentItem &document = data.documents.at(i);
        if (filters.selectedDocumentKindFilter && document.kind != *filters.selectedDocumentKindFilter)
            continue;
        if (filterStatus
            && !(document.statusID && filters.selectedDocumentStatusFilterID.contains(*document.statusID)))
            continue;
        if (filters.selectedDocumentClientFilter && document.clientID != filters.selectedDocumentClientFilter)
            continue;
        if (filterPeriod) {
            const QDate issued = localDate(document.issueDate);
            if (filters.selectedDocumentYearFilter && issued.year() != *filters.selectedDocumentYearFilter)
                continue;
            if (filters.selectedDocumentMonthFilter && issued.month() != *filters.selectedDocumentMonthFilter)
                continue;
        }
        if (filters.documentAlertFilter && !rules.matchesAlertState(document, *filters.documentAlertFilter))
            continue;
        if (!search.isEmpty() && !rules.matchesSearch(search, document))
            continue;
        positions.append(i);
    }

    QList<qint64> keys(data.documents.size());
    for (qsizetype position : positions)
        keys[position] = issueKey(data.documents.at(position));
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
    for (const QUuid &id : document.linkedProjectIDs) {
        if (const ProjectItem *project = ListLookups::findByID(data.projects, id))
            projectTitles.append(project->title);
    }
    const TagItem *tag = findStatusTag(data, document);
    return {
        {SearchScopeField::title, {document.number, kindWord(document.kind)}},
        {SearchScopeField::notes, {document.notes}},
        {SearchScopeField::linkedClient, {clientDisplayName(data, document.clientID).value_or(QString())}},
        {SearchScopeField::linkedProject, projectTitles},
        {SearchScopeField::status, {tag ? tag->name : noStatus}},
    };
}

bool documentMatchesAlertState(const ListData &data, const CommercialDocumentItem &document, const QString &key,
                               QDate today)
{
    return DocumentRules(data, today).matchesAlertState(document, key);
}

const QList<TagItem> &documentStatuses(const ListData &data, CommercialDocumentKind kind)
{
    return kind == CommercialDocumentKind::invoice ? data.invoiceStatuses : data.quoteStatuses;
}

std::optional<TagItem> documentStatusTag(const ListData &data, const CommercialDocumentItem &document)
{
    const TagItem *tag = findStatusTag(data, document);
    return tag ? std::optional<TagItem>(*tag) : std::nullopt;
}

QString documentStatusName(const ListData &data, const CommercialDocumentItem &document)
{
    return DocumentRules(data, QDate()).statusName(document);
}

bool isInvoiceOfCancelledProject(const ListData &data, const CommercialDocumentItem &document)
{
    return DocumentRules(data, QDate()).isInvoiceOfCancelledProject(document);
}

bool hasCancelledProjectInvoices(const ListData &data)
{
    const DocumentRules rules(data, QDate());
    for (const CommercialDocumentItem &document : data.documents) {
        if (document.kind == CommercialDocumentKind::invoice && rules.isInvoiceOfCancelledProject(document))
            return true;
    }
    return false;
}

QList<int> documentYears(const ListData &data)
{
    QList<int> years;
    years.reserve(data.documents.size());
    for (const CommercialDocumentItem &document : data.documents)
        years.append(localDate(document.issueDate).year());
    return distinctDescending(years);
}

QList<int> documentMonths(const ListData &data, std::optional<int> selectedYear)
{
    if (!selectedYear)
        return {};
    QList<int> months;
    for (const CommercialDocumentItem &document : data.documents) {
        const QDate issued = localDate(document.issueDate);
        if (issued.year() == *selectedYear)
            months.append(issued.month());
    }
    return distinctAscending(months);
}

QList<ClientItem> documentClientFilterChoices(const ListData &data)
{
    QSet<QUuid> named;
    for (const CommercialDocumentItem &document : data.documents) {
        if (document.clientID)
            named.insert(*document.clientID);
    }
    return clientsNamedBy(data, named);
}

QList<AlertStateChoice> invoiceQuickFilters(const ListData &data)
{
    QList<AlertStateChoice> choices;
    if (hasCancelledProjectInvoices(data))
        choices.append({DocumentAlert::cancelled, QStringLiteral("Annulé"), QStringLiteral("red")});
    choices.append({DocumentAlert::late, QStringLiteral("En retard"), QStringLiteral("red")});
    choices.append({DocumentAlert::soon, QStringLiteral("Bientôt à échéance"), QStringLiteral("orange")});
    return choices;
}

QList<AlertStateChoice> quoteQuickFilters()
{
    return {
        {DocumentAlert::expired, QStringLiteral("Expiré"), QStringLiteral("red")},
        {DocumentAlert::soon, QStringLiteral("Bientôt expiré"), QStringLiteral("orange")},
        {DocumentAlert::valid, QStringLiteral("Valide"), QStringLiteral("green")},
    };
}

void chooseInvoiceAlertFilter(DocumentFilters &filters, const std::optional<QString> &key)
{
    if (filters.documentAlertFilter == key)
        return;
    filters.documentAlertFilter = key;
    if (key == DocumentAlert::cancelled)
        filters.selectedDocumentStatusFilterID.clear();
}
