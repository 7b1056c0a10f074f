#pragma once

// The rules behind what the documents page shows of the store: the cards of
// the list, the detail panel of the selected document with its sections, the
// deposit decisions still awaited, and the texts of the document e-mail and
// of the payment reminder. Everything is worked out from the records each
// time it is asked; DocumentDetail builds the typed values the page's QML
// binds to from these rules.

#include "components/deadline_badges.h"
#include "model/enums.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

class AppDataStore;
struct CommercialDocumentItem;
struct CompanySettings;
struct CustomCalendarEvent;
struct TagItem;
struct ListData;

namespace DocumentsView {

// Deposit decisions awaited after an activity was cancelled ---------------------------------
// The activities with a non-draft invoice holding a deposit payment and no decision.
QSet<QUuid> projectsAwaitingAcompteDecision(const ListData &data);
// The number of such invoices.
int documentsAwaitingAcompteDecision(const ListData &data);

// The list (its cards are built by DocumentDetail) -----------------------------------------------
// The lines' total less discounts and deposit lines, not below 0.
double netTotal(const CommercialDocumentItem &document);
bool hasDepositPayment(const CommercialDocumentItem &document);
// The client's display name, empty without one or when it is gone.
QString clientName(const ListData &data, const std::optional<QUuid> &clientID);

// The receipts-book mark of a card.
struct RecipeBookMark
{
    bool shown = false;
    bool removed = false;
    int count = 0;
    bool showsCount = false;
    QString tooltip;
};
RecipeBookMark recipeBookMark(const CommercialDocumentItem &document, const QString &statusName, bool cancelledProject,
                              const QList<QUuid> &excludedDocuments, const QSet<QUuid> &excludedPayments);

// The detail panel (built by DocumentDetail) ----------------------------------------------------
// "Facture" or "Devis".
QString kindLabel(const CommercialDocumentItem &document);
// The stored colour name of a status tag, "gray" without one.
QString colorOptionOf(const std::optional<TagItem> &tag);
// The deposit decision of a cancelled activity's invoice: "Acompte conservé" /
// "Acompte remboursé", and its key "kept" / "refunded"; empty without one.
QString decisionText(std::optional<AcompteRefundStatus> decision);
QString decisionKey(std::optional<AcompteRefundStatus> decision);
// "− <value>" of a deduction.
QString minusText(const QString &value);
// The quote's validity or the invoice's due date badge, if any.
std::optional<DeadlineBadges::Badge> deadlineBadge(const CommercialDocumentItem &document, const QString &statusName,
                                                   QDate today);
// The calendar events linked to the document, earliest first.
QList<CustomCalendarEvent> linkedEvents(const AppDataStore &store, const QUuid &documentID);
// The "Statut" row: the deposit decision of a cancelled activity's document, else the tag's name.
QString statusLabel(const ListData &data, const CommercialDocumentItem &document, bool cancelledProject);
// Payments counted for the payments section: ordinary ones not refunded, and
// deposits only once kept.
double countedPayments(const CommercialDocumentItem &document);
// What is still due before deposit lines: total less discounts less counted payments, not below 0.
double outstandingAmount(const CommercialDocumentItem &document);
// "%g %%" of a discount percentage: "10 %", "12.5 %".
QString percentText(double value);

// E-mails ----------------------------------------------------------------------------------------
// The owner and company names, one per line, else "Votre prestataire".
QString companySignatureText(const CompanySettings &company);
// "\nRèglements déjà reçus :\n  - <date> : <amount> (<method>)\n", empty without payments.
QString paymentsReceivedText(const CommercialDocumentItem &document);
// The client's address as stored, empty without one.
QString documentClientEmail(const CommercialDocumentItem &document, const ListData &data);
QString reminderSubject(const CommercialDocumentItem &document);
QString reminderBody(const CommercialDocumentItem &document, qint64 daysOverdue, const CompanySettings &company);
// "mailto:<address>?subject=…&body=…", the address and both items percent-encoded.
QUrl reminderURL(const CommercialDocumentItem &document, qint64 daysOverdue, const ListData &data,
                 const CompanySettings &company);
// The subject and body of the document e-mail.
QString documentEmailSubject(const CommercialDocumentItem &document, const CompanySettings &company);
QString documentEmailBody(const CommercialDocumentItem &document, const ListData &data, const CompanySettings &company);

// Saving a copy of a stored PDF ------------------------------------------------------------------
// Copies `source` to `destination` through a temporary file renamed into
// place; a destination that is the source itself is refused. The error's
// description on failure.
std::optional<QString> savePDFCopy(const QString &source, const QString &destination);

} // namespace DocumentsView
