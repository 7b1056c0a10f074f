#pragma once

// What the detail panel of a quote or invoice does with it: the action chips
// offered, the quote turned into an invoice, the copy of a document, the quote
// linked to an invoice, the late-fee line, and where a stored PDF is found.
//
// Creations insert the new document first in the store's list and return it;
// the caller saves in the background and selects it once saved.

#include "model/document_records.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

class AppDataStore;
struct AppPreferences;
struct TagItem;

namespace DocumentActions {

// Due date and delay ------------------------------------------------------------------------
// The issue date plus dueDays calendar days (the issue date when 0).
QDateTime documentDueDate(const CommercialDocumentItem &document);
// Whole days from the due day to today: positive once the due day is past.
qint64 daysOverdue(const CommercialDocumentItem &document, QDate today = QDate::currentDate());
// Sent or settled, not paid (by status or to the cent), and past its due day.
bool isOverdue(const CommercialDocumentItem &document, const QString &statusName, QDate today = QDate::currentDate());

// Late fees ---------------------------------------------------------------------------------------
// The company's late-fee line title, "Frais de retard" when empty; its
// description, "Pénalités de retard de paiement" when empty.
QString lateChargeTitle(const CompanySettings &company);
QString lateChargeDescription(const CompanySettings &company);
// The first line whose title is exactly the late-fee title.
std::optional<CommercialDocumentLine> lateChargeLine(const CommercialDocumentItem &document,
                                                     const CompanySettings &company);

// The late-fee sheet: add a line, or change the amount of the existing one.
struct LateChargesDraft
{
    std::optional<QUuid> targetDocID;
    QString amountText;
    bool isEditing = false;
    std::optional<QUuid> editingLineID;

    // "Frais de retard": an empty amount for the document.
    static LateChargesDraft adding(const QUuid &documentID);
    // "Frais de retard ajouté": the line's amount, "12,50".
    static LateChargesDraft editing(const QUuid &documentID, const CommercialDocumentLine &line);
    // "Annuler": the target and amount stay until the next opening.
    void cancel();

    QString title() const;
    QString explanation() const;
    QString confirmTitle() const;
    // The typed amount reads as a number (any sign).
    bool canConfirm() const;

    // Writes the amount into the edited line, or appends a new late-fee line
    // (also when the edited line is gone). The document's position, nothing
    // when the document is gone or the amount unreadable.
    std::optional<qsizetype> apply(AppDataStore &store) const;
};

// Action chips ------------------------------------------------------------------------------------
struct ActionChips
{
    bool edit = false;
    bool convertToInvoice = false;
    bool reintegrateRecipes = false;
    bool lateFees = false; // with the payment reminder
    bool lateFeeLineExists = false;
    qint64 reminderDaysOverdue = 0; // what the reminder receives
};
ActionChips actionChips(const CommercialDocumentItem &document, const QString &statusName,
                        const AppPreferences &preferences, const CompanySettings &company,
                        QDate today = QDate::currentDate());

// Quote to invoice ------------------------------------------------------------------------------
// The invoice billing the quote: a new id and number, the first invoice status,
// issued now, the quote's lines (same ids), client, activities, notes, due days
// and imported PDF, linked back to the quote; no payment, terms or snapshot.
// The quote is left as it is; the invoice joins its activities' lists. Nothing
// for an invoice. A failed save takes it out with removeCreatedDocument().
std::optional<CommercialDocumentItem> convertQuoteToInvoice(AppDataStore &store, const CommercialDocumentItem &quote,
                                                            const QDateTime &now = QDateTime::currentDateTimeUtc());

// Duplication ----------------------------------------------------------------------------------------
// "<number> - Copie" in the draft status of its kind, issued now, without
// payments, payment details, terms, links to a quote, snapshot or decisions;
// it joins its activities' lists. A failed save takes it out with
// removeCreatedDocument().
CommercialDocumentItem duplicateDocument(AppDataStore &store, const CommercialDocumentItem &source,
                                         const QDateTime &now = QDateTime::currentDateTimeUtc());

// Linked quote of an invoice -------------------------------------------------------------------
// The quote's number, or "Devis sans numéro".
QString quoteLabel(const CommercialDocumentItem &quote);
// Every quote of the store, in store order.
QList<CommercialDocumentItem> existingQuotes(const QList<CommercialDocumentItem> &documents);
// The linked quote when it still exists as a quote.
std::optional<CommercialDocumentItem> linkedQuote(const CommercialDocumentItem &invoice,
                                                  const QList<CommercialDocumentItem> &documents);
// The four changes; each returns the invoice's position, nothing when it is gone.
std::optional<qsizetype> linkExistingQuote(AppDataStore &store, const QUuid &invoiceID, const QUuid &quoteID);
std::optional<qsizetype> linkQuotePDF(AppDataStore &store, const QUuid &invoiceID, const QUrl &pdfURL);
std::optional<qsizetype> dissociateLinkedQuote(AppDataStore &store, const QUuid &invoiceID);
std::optional<qsizetype> removeLinkedQuotePDF(AppDataStore &store, const QUuid &invoiceID);


} // namespace DocumentActions
