#pragma once

// The receipts book (livre des recettes): the money that came in on invoices,
// computed from the invoices and their payments whenever it is needed, minus
// what the user removed from it; never stored.
//
//   const AccountingData data = AccountingData::fromStore(store);
//   const QList<RecipeEntry> book = ReceiptsBook::entries(data, 2025, std::nullopt);
//   const double total = ReceiptsBook::periodTotal(book);

#include "accounting/accounting_data.h"
#include "model/document_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

class DocumentStatusReading;

// One line of the book.
struct RecipeEntry
{
    QUuid id; // the payment's, or the invoice's for a paid invoice without payment
    CommercialDocumentItem document;
    std::optional<Encaissement> encaissement; // absent for that fallback entry

    // The payment's date; else the invoice's encaissementDate, else its issueDate.
    QDateTime date() const;
    // The payment's method (else the invoice's), "Non renseigné" when empty.
    QString paymentMethodLabel() const;
    // The payment's amount, else the invoice's net total not below 0.
    double amount() const;
    bool isPaymentEntry() const { return encaissement.has_value(); }

    bool operator==(const RecipeEntry &) const = default;
};

namespace ReceiptsBook {

inline const QString noPaymentMethod = QStringLiteral("Non renseigné");

// The invoice's net total (line totals less discounts and deposits), not below 0.
double netTotalNotBelowZero(const CommercialDocumentItem &document);
// Whether the status name (trimmed, lower-cased, canonically compared) is "payé".
bool hasPaidStatus(const ListData &lists, const CommercialDocumentItem &document);
// An invoice enters the book when it is paid or has at least one payment.
bool qualifies(const ListData &lists, const CommercialDocumentItem &document);
// The same, for a walk over many documents.
bool qualifies(const DocumentStatusReading &statuses, const CommercialDocumentItem &document);

// The entries whose date lies in the year and month (each optional and
// independent), newest first; equal dates keep the invoices' store order and
// the payments' order within an invoice.
QList<RecipeEntry> entries(const AccountingData &data, std::optional<int> year, std::optional<int> month);
// The first of those entries with that identifier, found without building the others.
std::optional<RecipeEntry> entry(const AccountingData &data, std::optional<int> year, std::optional<int> month,
                                 const QUuid &id);
// The years the year filter offers, newest first: exclusions, cancelled
// activities and refunds are not applied.
QList<int> years(const AccountingData &data);
// The year chosen when the screen shows: the current year when offered, else
// the newest, else all years.
std::optional<int> initialYear(const QList<int> &bookYears, int currentYear);
double periodTotal(const QList<RecipeEntry> &entries);

// "Retirer": a payment entry excludes its payment, the fallback entry its
// invoice; an identifier is listed once. Returns whether the list changed.
bool removeFromReceiptsBook(AppPreferences &preferences, const RecipeEntry &entry);

// What the document screens offer to put an excluded entry back.
struct RestoreOffers
{
    // "Réintégrer recettes" in the invoice's actions menu.
    bool restoreInvoice = false;
    // "Réintégrer au livre de recettes" in the detail panel of a paid invoice
    // with fewer than two payments.
    bool reintegrate = false;
    // Payments of the invoice shown with their own "Réintégrer au livre de recettes".
    QList<QUuid> restorablePayments;
};
RestoreOffers restoreOffers(const ListData &lists, const AppPreferences &preferences,
                            const CommercialDocumentItem &invoice);
// Each returns whether an exclusion was taken out.
bool restoreInvoiceToReceiptsBook(AppPreferences &preferences, const CommercialDocumentItem &invoice);
// Takes out the invoice and its first payment, whichever are listed.
bool reintegrateIntoReceiptsBook(AppPreferences &preferences, const CommercialDocumentItem &invoice);
bool restorePaymentToReceiptsBook(AppPreferences &preferences, const QUuid &paymentID);

// A payment-method chip of an entry card.
struct PaymentMethodChip
{
    QString name;
    QString symbol;
    bool operator==(const PaymentMethodChip &) const = default;
};

// What an entry card shows.
struct EntryCard
{
    QString number;
    QString clientName;          // "Client non renseigné" without a client
    QStringList activityTitles;  // linked activities that still exist, in order
    double amount = 0;
    std::optional<double> netTotal; // "sur …": payment entries only
    QDateTime date;
    QList<PaymentMethodChip> methods; // none for "Non renseigné"
};
EntryCard entryCard(const AccountingData &data, const RecipeEntry &entry);

} // namespace ReceiptsBook

class AppDataStore;

// The same actions on the store: they change its preferences and save at once.
// The returned error text is for callers that want it; the screens ignore it.
// The same changes made to the store's preferences; the caller saves them
// (in the background, through its section's services).
namespace ReceiptsBookStore {
void removeFromReceiptsBook(AppDataStore &store, const RecipeEntry &entry);
void restoreInvoiceToReceiptsBook(AppDataStore &store, const CommercialDocumentItem &invoice);
void reintegrateIntoReceiptsBook(AppDataStore &store, const CommercialDocumentItem &invoice);
void restorePaymentToReceiptsBook(AppDataStore &store, const QUuid &paymentID);
} // namespace ReceiptsBookStore
