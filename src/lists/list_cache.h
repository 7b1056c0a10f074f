#pragma once

// What the lists derive from the records and use at every evaluation (lower-
// cased search texts, sort keys, positions by identifier), kept from one
// evaluation to the next while the record lists stay the same.
//
// Each part holds copies of the lists it was built from. Lists are implicitly
// shared, so any later change to the caller's list detaches it from that copy
// and gives it another data pointer: comparing the pointers tells for sure
// whether the part still describes the list. Not for concurrent use.

#include "components/french_collation.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/tag_client_records.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

template<class T>
bool sameList(const QList<T> &a, const QList<T> &b)
{
    return a.size() == b.size() && a.constData() == b.constData();
}

// The lower-cased search fields of every record of a list in one text, each
// field closed by U+FFFF (a non-character that typed text does not hold), so
// that one pass of the matcher finds the records whose fields contain a query.
class SearchCorpus
{
public:
    static constexpr QChar fieldEnd = QChar(0xffff);

    void reserve(qsizetype characters, qsizetype records);
    void beginRecord() { m_starts.append(m_text.size()); }
    // One field: its texts joined by one space, then closed.
    void beginField() { m_firstText = true; }
    void appendText(QStringView text);               // lower-cases it
    void appendLoweredText(QStringView loweredText); // already lower-cased
    void endField() { m_text.append(fieldEnd); }
    void finish() { m_starts.append(m_text.size()); }

    // Whether the query may use the corpus (it cannot hold the separator).
    static bool accepts(const QString &loweredQuery) { return !loweredQuery.contains(fieldEnd); }
    // For each record, whether one of its fields contains the query.
    QList<bool> matches(const QString &loweredQuery) const;

private:
    void separate();

    QString m_text;
    QList<qsizetype> m_starts;
    bool m_firstText = true;
};

// Clients by identifier and their names as the other lists search them.
struct ClientNames
{
    QList<ClientItem> source;
    QHash<QUuid, qsizetype> positions; // first client with each identifier
    QStringList displayNames;          // lower-cased ClientItem::displayName
    QStringList shownNames;            // ClientItem::displayName
};

// The clients list: its search texts and its order.
struct ClientListCache
{
    QList<ClientItem> source;
    QStringList titleFields;                        // lower-cased "displayName company"
    QStringList notes;                              // lower-cased
    // Rank of each client by ClientItem::sortName (case ignored); equal names
    // share a rank.
    QList<qsizetype> nameRanks;
    // Every position by rank, equal ranks in list order.
    QList<qsizetype> nameOrder;
};

// Activities by identifier and their titles as the documents search them.
struct ProjectTitles
{
    QList<ProjectItem> source;
    QHash<QUuid, qsizetype> positions;
    QStringList titles; // lower-cased
};

struct DocumentIssueKeys
{
    QList<CommercialDocumentItem> source;
    QList<qint64> keys; // issue instants in ms, the earliest possible for an invalid date
};

// Every document's position in the order of the issue keys, the ties in
// list order, ascending or not.
struct DocumentIssueOrder
{
    QList<qint64> keys;
    QList<qsizetype> positions;
};

// The search corpus of the documents, with the lists that give their fields:
// the document itself, its client, its activities and its status.
struct DocumentSearchCache
{
    QList<CommercialDocumentItem> documents;
    QList<ClientItem> clients;
    QList<ProjectItem> projects;
    QList<TagItem> quoteStatuses;
    QList<TagItem> invoiceStatuses;
    SearchCorpus corpus;

    bool describes(const QList<CommercialDocumentItem> &documents, const QList<ClientItem> &clients,
                   const QList<ProjectItem> &projects, const QList<TagItem> &quoteStatuses,
                   const QList<TagItem> &invoiceStatuses) const;
};

// After an edit that keeps the clients and their order (one client changed),
// only the clients whose fields changed are read again; the result is the
// one a cache built from nothing gives.
class ListCache
{
public:
    const ClientNames &clientNames(const QList<ClientItem> &clients);
    const ClientListCache &clientList(const QList<ClientItem> &clients);
    const ProjectTitles &projectTitles(const QList<ProjectItem> &projects);
    const QList<qint64> &documentIssueKeys(const QList<CommercialDocumentItem> &documents);
    // Kept while the keys read the same, whatever else of the documents
    // changed (a payment, a status): a list of thousands is not sorted again.
    const QList<qsizetype> &documentIssueOrder(const QList<CommercialDocumentItem> &documents, bool ascending);
    // Built by the documents list, which knows the fields; empty until then.
    std::optional<DocumentSearchCache> documentSearch;

private:
    std::optional<ClientNames> m_clientNames;
    std::optional<ClientListCache> m_clientList;
    std::optional<ProjectTitles> m_projectTitles;
    std::optional<DocumentIssueKeys> m_documentIssueKeys;
    std::optional<DocumentIssueOrder> m_documentIssueOrders[2]; // descending, ascending
};

// The day of instants in the user's calendar and time zone, read once per
// evaluation (a change of the system's time zone shows at the next one).
class LocalDayEvaluation;

class LocalCalendar
{
public:
    LocalCalendar();
    ~LocalCalendar();
    LocalCalendar(const LocalCalendar &) = delete;
    LocalCalendar &operator=(const LocalCalendar &) = delete;
    QDate date(const QDateTime &instant) const;

private:
    // TZ is read once, as the evaluation starts.
    std::unique_ptr<LocalDayEvaluation> m_evaluation;
};
