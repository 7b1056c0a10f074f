#pragma once

// Payments of invoices: the confirmation that makes an invoice paid, the sheet
// that records one more payment, the means of payment offered, the receipts
// book's exclusions taken back, and the decision on the deposit of an invoice
// whose activity was cancelled.
//
// Each operation changes the store in memory and returns where the document
// stands; the caller saves (at once here) and selects it.

#include "model/document_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

class AppDataStore;
struct AppPreferences;
struct TagItem;

namespace DocumentPayments {

// The company's accepted means of payment, else the five default ones.
QStringList paymentMethodChoices(const CompanySettings &company);
// A ticked method is unticked (every occurrence); another is added at the end.
void toggleMethod(QStringList &methods, const QString &name);
// The methods joined by " + ".
QString methodsText(const QStringList &methods);
// Whether some payment of the document is a deposit (refunded or not).
bool hasDepositPayment(const CommercialDocumentItem &document);

// The caption beside the deposit checkbox of both payment sheets.
QString depositCheckboxTitle();
QString depositCheckboxNote(bool alreadyHasDeposit);

// The title of both invalid-amount alerts.
QString invalidAmountTitle();

// The payment confirmation sheet of the paid status ------------------------------------
struct PaymentConfirmation
{
    std::optional<QUuid> documentID;
    // The document as it was when the sheet opened: its lines and payments.
    QList<Encaissement> previousPayments;
    double linesSum = 0;     // service lines, offered ones included, with VAT
    double netTotal = 0;     // the lines' net total, not below 0
    double rawNetTotal = 0;  // the same, unfloored
    double totalAfterDiscounts = 0; // the lines' total with VAT less the discounts
    // The earlier deposit payments the deposit lines already stand for.
    double depositCovered = 0;
    std::optional<QUuid> paidStatusID;
    bool amountIsLocked = false;
    QStringList methods;
    QDateTime date;
    bool isPartial = false;
    QString amountText;
    bool isAcompte = false;

    // The paid status chosen for an invoice: the whole amount, no method yet.
    static PaymentConfirmation forPaidStatus(const CommercialDocumentItem &document, const QUuid &statusID,
                                             const QDateTime &now = QDateTime::currentDateTimeUtc());
    // The automatic paid transition of a draft invoice with deposit lines: the
    // deposit total, locked, as a deposit. Nothing without a status named "payé".
    static std::optional<PaymentConfirmation> forDeposit(const CommercialDocumentItem &document,
                                                         const QList<TagItem> &invoiceStatuses,
                                                         const QDateTime &now = QDateTime::currentDateTimeUtc());

    // "Montant total" (empties the typed amount) and "Montant spécifique".
    void chooseWholeAmount();
    void chooseSpecificAmount();
    // The deposit checkbox is disabled once a deposit was recorded, or while locked.
    bool alreadyHasDeposit() const;
    bool depositToggleEnabled() const;

    // What is left to pay after the payments recorded before (a deposit is
    // counted once, see CommercialDocumentItem::depositPaymentsCoveredByLines).
    double remainingAmount() const;
    // The most a typed amount may be, a cent aside: the net total without
    // earlier payments, else what is left to pay. The locked deposit stands
    // for the deposit lines, so it is measured against the total after
    // discounts less the payments counted so far.
    double amountLimit() const;
    // "Montant de la facture : …", or "Total HT : … — Reste dû : …" when the
    // lines' sum and what is left to pay differ by more than a cent.
    QString amountLine() const;
    // The amount to record: what is left to pay for the whole amount, else the
    // typed amount when it is above 0 and at most amountLimit() plus a cent.
    std::optional<double> amount() const;
    // The informative text of the invalid-amount alert.
    QString invalidAmountMessage() const;
    // The question asked before recording: title and informative text.
    static QString confirmationTitle();
    QString confirmationMessage() const;

    // After the user confirmed: records the payment next to the earlier ones,
    // writes the paid status, the methods and the payment date, and freezes the
    // snapshot. The position of the document, nothing when it is gone or the
    // amount is invalid.
    std::optional<qsizetype> confirm(AppDataStore &store, const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
};

// The add-payment sheet ------------------------------------------------------------------
struct AddPaymentDraft
{
    std::optional<QUuid> targetDocID;
    QString amountText;
    QDateTime date;
    QStringList methods;
    bool isAcompte = false;

    // The opening button: the document, today, no method, no amount. The deposit
    // mark keeps its value.
    void open(const QUuid &documentID, const QDateTime &now = QDateTime::currentDateTimeUtc());
    // "Annuler" and the end of a successful add.
    void reset(const QDateTime &now = QDateTime::currentDateTimeUtc());

    // "Total : " of the sheet: the lines' total with VAT less the discounts.
    static double documentTotal(const CommercialDocumentItem &document);
    // "Ajouter" is enabled while more than a cent is left to pay.
    static bool canAdd(double remaining);

    enum class Outcome {
        added,         // recorded: save at once, select the document, open its payments
        invalidAmount, // show `message` under invalidAmountTitle(); nothing changed
        missing,       // the document is gone: close the sheet, nothing recorded
    };
    struct Result
    {
        Outcome outcome = Outcome::missing;
        QString message;
        qsizetype position = -1;
    };
    // Checks the amount against what is left to pay now, appends the payment,
    // fills the document's first payment date and its methods when empty, and
    // resets the draft after a success.
    Result add(AppDataStore &store, const QDateTime &now = QDateTime::currentDateTimeUtc());
};

// Receipts book -------------------------------------------------------------------------
// The "Réintégrer au livre de recettes" button: a paid invoice with at most one
// payment, excluded as a document or through its only payment.
bool showsRecipeBookReintegration(const CommercialDocumentItem &document, const QString &statusName,
                                  const AppPreferences &preferences);
// Takes the invoice and its first payment out of both exclusion lists.
void reintegrateDocumentInRecipeBook(AppDataStore &store, const CommercialDocumentItem &document);
// The "Réintégrer recettes" chip: an excluded invoice that is not paid, or has
// two payments or more.
bool showsReintegrateChip(const CommercialDocumentItem &document, const QString &statusName,
                          const AppPreferences &preferences);
// Takes the invoice out of the excluded documents (its payments stay excluded).
void reintegrateInvoiceRecipes(AppDataStore &store, const QUuid &documentID);

// Deposit of an invoice of a cancelled activity --------------------------------------------
struct CancelledActivityBanner
{
    bool shown = false;       // an invoice out of draft linked to a cancelled activity
    bool asksDecision = false; // a deposit payment and no decision yet
    std::optional<AcompteRefundStatus> decision;
};
// `cancelledProject` is isInvoiceOfCancelledProject() of the document.
CancelledActivityBanner cancelledActivityBanner(const CommercialDocumentItem &document, bool cancelledProject);
// Records the decision once: nothing when one is recorded or the document is
// gone. Returns whether it was written.
bool recordAcompteDecision(AppDataStore &store, const QUuid &documentID, AcompteRefundStatus decision);

} // namespace DocumentPayments
