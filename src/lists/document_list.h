#pragma once

// The quotes and invoices list: kind, status, client, year, month and alert
// state filters, the list search, the issue-date order; the alert states with
// their day counts, the status name and the cancelled-activity test that many
// screens share, and the year and month menus.
//
// "Today" is a parameter: the day in the user's calendar and time zone
// (QDate::currentDate() in the program, a fixed day in tests).

#include "lists/list_search.h"
#include "model/enums.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

struct ClientItem;
struct CommercialDocumentItem;
struct ListData;
struct TagItem;

struct DocumentFilters
{
    std::optional<CommercialDocumentKind> selectedDocumentKindFilter;
    QSet<QUuid> selectedDocumentStatusFilterID; // honoured only while a kind is chosen
    std::optional<QUuid> selectedDocumentClientFilter;
    std::optional<int> selectedDocumentYearFilter;  // year of issueDate
    std::optional<int> selectedDocumentMonthFilter; // month of issueDate, with or without a year
    std::optional<QString> documentAlertFilter;     // an alert-state key
    bool documentSortAscending = false;
    QString searchText;

    // The clear-all button: year, month, statuses, alert state and client. The
    // kind and the search text stay.
    void clearAll();

    bool operator==(const DocumentFilters &) const = default;
};

// Alert-state keys.
namespace DocumentAlert {
inline const QString expired = QStringLiteral("expired");
inline const QString soon = QStringLiteral("soon");
inline const QString valid = QStringLiteral("valid");
inline const QString late = QStringLiteral("late");
inline const QString cancelled = QStringLiteral("cancelled");
inline const QString depositRefunded = QStringLiteral("acompte_rembourse");
inline const QString depositKept = QStringLiteral("acompte_conserve");
} // namespace DocumentAlert

// Positions in data.documents, by issue date (newest first unless ascending),
// equal dates in store order.
QList<qsizetype> filteredDocumentIndices(const ListData &data, const DocumentFilters &filters, QDate today);
QList<CommercialDocumentItem> filteredDocuments(const ListData &data, const DocumentFilters &filters, QDate today);
// The document's search fields: number and kind word, notes, client name,
// activity titles, status name as stored (or "Sans statut").
SearchFields documentSearchFields(const ListData &data, const CommercialDocumentItem &document);
bool documentMatchesSearch(const ListData &data, const CommercialDocumentItem &document, const QString &searchText);

// Whole calendar days from today to the day of `date` (0 on the same day,
// negative for past days), in the user's time zone.
qint64 daysFromToday(QDate today, const QDateTime &date);
// The day an invoice falls due: the issue day plus dueDays calendar days (the
// issue day itself when that gives no date).
QDate documentDueDay(const CommercialDocumentItem &document);

// Whether the document is in the alert state of that key; any other key: true.
bool documentMatchesAlertState(const ListData &data, const CommercialDocumentItem &document, const QString &key,
                               QDate today);

// The status list of a kind.
const QList<TagItem> &documentStatuses(const ListData &data, CommercialDocumentKind kind);
// The first tag of the kind's status list with the document's statusID.
std::optional<TagItem> documentStatusTag(const ListData &data, const CommercialDocumentItem &document);
// Its name, or "Sans statut", trimmed of spaces and tabs and lower-cased.
QString documentStatusName(const ListData &data, const CommercialDocumentItem &document);

class DocumentRules;

// The statuses read once for a walk over many documents: each status name is
// read and compared once, not once per document. Gives what the functions
// above give for each document.
class DocumentStatusReading
{
public:
    explicit DocumentStatusReading(const ListData &data);
    ~DocumentStatusReading();
    DocumentStatusReading(const DocumentStatusReading &) = delete;
    DocumentStatusReading &operator=(const DocumentStatusReading &) = delete;

    // As documentStatusName.
    const QString &name(const CommercialDocumentItem &document) const;
    // Whether that name reads "payé", or "brouillon".
    bool isPaid(const CommercialDocumentItem &document) const;
    bool isDraft(const CommercialDocumentItem &document) const;
    // As isInvoiceOfCancelledProject.
    bool isInvoiceOfCancelledProject(const CommercialDocumentItem &document) const;

private:
    std::unique_ptr<const DocumentRules> m_rules;
};

// At the first linked activity found that is cancelled: true unless the
// document is a draft. The kind is not consulted.
bool isInvoiceOfCancelledProject(const ListData &data, const CommercialDocumentItem &document);
// Whether some invoice of the store is one of a cancelled activity.
bool hasCancelledProjectInvoices(const ListData &data);

// Years of every document's issue date, newest first.
QList<int> documentYears(const ListData &data);
// No year: empty; else the months of the issue dates in that year, ascending.
QList<int> documentMonths(const ListData &data, std::optional<int> selectedYear);

// Client filter of the documents page: the clients that a document names, by sort name.
QList<ClientItem> documentClientFilterChoices(const ListData &data);
// The identifiers of those clients.
QSet<QUuid> documentFilterClientIDs(const ListData &data);

// The alert-state choices of the dropdowns: key, label, colour.
struct AlertStateChoice
{
    QString key;
    QString label;
    QString color; // "red", "orange" or "green": the standard colour of that name
    bool operator==(const AlertStateChoice &) const = default;
};
QList<AlertStateChoice> invoiceQuickFilters(const ListData &data);
QList<AlertStateChoice> quoteQuickFilters();

// The invoice alert dropdown: choosing "cancelled" empties the status selection.
void chooseInvoiceAlertFilter(DocumentFilters &filters, const std::optional<QString> &key);
