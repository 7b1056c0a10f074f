/*
 * Records invoice payments in the store and works out how much may still be paid.
 * PaymentConfirmation copies the figures of one document when it is built, computes its limits
 * from that copy, and confirm() then writes the paid status and the payment. AddPaymentDraft keeps
 * only an id and the typed fields, and reads the remaining amount from the store when add() runs.
 * The other functions lift exclusions from the receipts book and store the decision about a
 * deposit. Documents are looked up by id just before an edit, because a position holds only while
 * the list is unchanged.
 */
#include "documents/document_payments.h"

#include "components/french_format.h"
#include "documents/document_lines.h"
#include "documents/document_status.h"
#include "model/preferences_records.h"
#include "store/app_data_store.h"

#include <cmath>

namespace DocumentPayments {

namespace {

std::optional<qsizetype> positionOf(const QList<CommercialDocumentItem> &documents, const QUuid &id)
{
    for (qsizetype i = 0; i < documents.size(); ++i) {
        if (documents.at(i).id == id)
            return i;
    }
    return std::nullopt;
}

// Every service line, offered or not, with its own discount and VAT.
double serviceLinesSum(const QList<CommercialDocumentLine> &lines)
{
    double sum = 0;
    for (const CommercialDocumentLine &line : lines) {
        if (line.kind != CommercialDocumentLineKind::service)
            continue;
        // The offered mark is cleared on a copy, so the caller's line keeps it. Each line is
        // totalled alone, in a list of one.
        CommercialDocumentLine counted = line;
        counted.isOffered = false;
        sum += CommercialDocumentLine::linesTotalTTC({counted});
    }
    return DocumentLines::boundedAmount(sum);
}

double paidTotal(const QList<Encaissement> &payments)
{
    double sum = 0;
    // Each amount is bounded before it is added and the sum once more, so one extreme payment
    // cannot carry the total out of range.
    for (const Encaissement &payment : payments)
        sum += DocumentLines::boundedAmount(payment.amount);
    return DocumentLines::boundedAmount(sum);
}

} // namespace

QStringList paymentMethodChoices(const CompanySettings &company)
{
    return company.acceptedPaymentMethods.isEmpty() ? defaultPaymentMethods() : company.acceptedPaymentMethods;
}

void toggleMethod(QStringList &methods, const QString &name)
{
    // removeAll() also clears duplicates. New names go last, so methodsText() shows the methods in
    // the order they were chosen.
    if (methods.contains(name))
        methods.removeAll(name);
    else
        methods.append(name);
}

QString methodsText(const QStringList &methods)
{
    return methods.join(QStringLiteral(" + "));
}

bool hasDepositPayment(const CommercialDocumentItem &document)
{
    return std::any_of(document.encaissements.cbegin(), document.encaissements.cend(),
                       [](const Encaissement &payment) { return payment.isAcompte; });
}

QString depositCheckboxTitle()
{
    return QStringLiteral("Marquer comme acompte");
}

QString depositCheckboxNote(bool alreadyHasDeposit)
{
    return alreadyHasDeposit ? QStringLiteral("Un acompte a déjà été enregistré pour cette facture.")
                             : QStringLiteral("Informatif — visible sur la fiche facture.");
}

QString invalidAmountTitle()
{
    return QStringLiteral("Montant invalide");
}

// Payment confirmation --------------------------------------------------------------------

PaymentConfirmation PaymentConfirmation::forPaidStatus(const CommercialDocumentItem &document, const QUuid &statusID,
                                                       const QDateTime &now)
{
    PaymentConfirmation sheet;
    sheet.documentID = document.id;
    // Copied with the figures below, so the sheet keeps showing one consistent state even if the
    // store changes while it is open.
    sheet.previousPayments = document.encaissements;
    sheet.linesSum = serviceLinesSum(document.lines);
    sheet.rawNetTotal = document.netTotal();
    // Both forms are kept: remainingAmount() starts from this one, never negative, and
    // amountLimit() from the raw one when there are no earlier payments.
    sheet.netTotal = sheet.rawNetTotal > 0 ? sheet.rawNetTotal : 0;
    sheet.totalAfterDiscounts = AddPaymentDraft::documentTotal(document);
    sheet.depositCovered = document.depositPaymentsCoveredByLines();
    sheet.paidStatusID = statusID;
    sheet.date = now;
    return sheet;
}

std::optional<PaymentConfirmation> PaymentConfirmation::forDeposit(const CommercialDocumentItem &document,
                                                                   const QList<TagItem> &invoiceStatuses,
                                                                   const QDateTime &now)
{
    const std::optional<TagItem> paid = DocumentStatus::firstStatusNamed(invoiceStatuses, DocumentStatus::paid);
    // The sheet needs a status to set, so without one named as paid there is no sheet at all.
    if (!paid)
        return std::nullopt;
    PaymentConfirmation sheet = forPaidStatus(document, paid->id, now);
    // The partial mode makes amount() read amountText, which is filled here from the deposit
    // lines. That text is rounded to two decimals; the 0.01 margin in amount() absorbs the
    // difference.
    sheet.isPartial = true;
    sheet.isAcompte = true;
    sheet.amountIsLocked = true;
    sheet.amountText = DocumentLines::amountFieldText(CommercialDocumentLine::linesDepositTotal(document.lines));
    return sheet;
}

void PaymentConfirmation::chooseWholeAmount()
{
    isPartial = false;
    // The typed text does not come back if a specific amount is chosen again. The deposit mark
    // stays set, but confirm() ignores it for a whole amount.
    amountText.clear();
}

void PaymentConfirmation::chooseSpecificAmount()
{
    isPartial = true;
}

bool PaymentConfirmation::alreadyHasDeposit() const
{
    return std::any_of(previousPayments.cbegin(), previousPayments.cend(),
                       [](const Encaissement &payment) { return payment.isAcompte; });
}

bool PaymentConfirmation::depositToggleEnabled() const
{
    // Closed once a deposit has been recorded, and also on a deposit sheet, where the mark is
    // already set.
    return !alreadyHasDeposit() && !amountIsLocked;
}

double PaymentConfirmation::remainingAmount() const
{
    using DocumentLines::boundedAmount;
    // Payments covered by the lines are taken out of the paid sum, so that they are not deducted a
    // second time. With a net total of 700, 300 paid and 300 covered, the rest is 700, not 400.
    const double rest = boundedAmount(netTotal - boundedAmount(paidTotal(previousPayments) - depositCovered));
    return rest > 0 ? rest : 0;
}

double PaymentConfirmation::amountLimit() const
{
    // A locked deposit is measured against the total before deposit lines are taken off, not
    // against netTotal. With a total of 1000 and no payments, the limit is 1000 whatever the
    // deposit lines hold.
    if (amountIsLocked) {
        using DocumentLines::boundedAmount;
        const double room = boundedAmount(totalAfterDiscounts - boundedAmount(paidTotal(previousPayments) - depositCovered));
        return room > 0 ? room : 0;
    }
    // Without earlier payments this is the lines' net total (0 when negative).
    return previousPayments.isEmpty() ? (rawNetTotal < 0 ? 0 : rawNetTotal) : remainingAmount();
}

QString PaymentConfirmation::amountLine() const
{
    const double rest = remainingAmount();
    // Both figures appear only when they differ by more than a cent: a sum of 1200 with 900 left
    // shows both, with 1200 left just one.
    if (std::fabs(linesSum - rest) > 0.01)
        return QStringLiteral("Total HT : ") + FrenchFormat::euro(linesSum) + QStringLiteral(" — Reste dû : ")
            + FrenchFormat::euro(rest);
    return QStringLiteral("Montant de la facture : ") + FrenchFormat::euro(linesSum);
}

std::optional<double> PaymentConfirmation::amount() const
{
    // A total that overflowed (a session from elsewhere), held at the bound,
    // is never recorded: a payment must stay a number every later save can
    // write, and the bound is no amount the lines make.
    if (!isPartial) {
        // A rest of 0 is a valid answer here: confirm() then changes the status without adding a
        // payment.
        const double rest = remainingAmount();
        if (!std::isfinite(rest) || rest >= DocumentLines::maxTypedAmount)
            return std::nullopt;
        return rest;
    }
    // An empty field reads as 0 and is refused by the test for a positive amount, like any
    // unreadable text.
    const std::optional<double> typed = DocumentLines::readAmount(amountText).value;
    if (!typed || !(*typed > 0))
        return std::nullopt;
    // The cent of margin accepts an amount typed as displayed: for a limit of 99.995, "100,00"
    // passes.
    if (*typed > amountLimit() + 0.01)
        return std::nullopt;
    return typed;
}

QString PaymentConfirmation::invalidAmountMessage() const
{
    const double limit = amountLimit();
    // Comes first because no typed amount can help here: the cause lies in the lines, and quoting
    // the bound as a limit would mislead.
    if (!std::isfinite(limit) || limit >= DocumentLines::maxTypedAmount)
        return QStringLiteral("Le montant de cette facture est trop grand pour être enregistré comme paiement. "
                              "Corrigez ses lignes.");
    if (previousPayments.isEmpty())
        return QStringLiteral("Le montant doit être supérieur à 0 et ne pas dépasser le total de la facture (")
            + FrenchFormat::euro(amountLimit()) + QStringLiteral(").");
    return QStringLiteral("Le montant doit être supérieur à 0 et ne pas dépasser le reste à payer (")
        + FrenchFormat::euro(amountLimit()) + QStringLiteral(").");
}

QString PaymentConfirmation::confirmationTitle()
{
    return QStringLiteral("Confirmer le passage en Payé ?");
}

QString PaymentConfirmation::confirmationMessage() const
{
    QString text = QStringLiteral("Date : ") + FrenchFormat::longDate(date);
    // The amount is repeated only when it was entered; amountLine() gives the figures for a whole
    // payment.
    if (isPartial)
        text += QStringLiteral("\nMontant encaissé : ") + FrenchFormat::euro(amount().value_or(0));
    text += QStringLiteral("\nMode(s) : ")
        + (methods.isEmpty() ? QStringLiteral("Non renseigné") : methodsText(methods))
        + QStringLiteral("\n\nCette action est définitive.");
    return text;
}

// Every refusal returns before the store is touched, so an empty result means nothing was written.
// On success the document's position is returned.
std::optional<qsizetype> PaymentConfirmation::confirm(AppDataStore &store, const QDateTime &now) const
{
    if (!documentID || !paidStatusID)
        return std::nullopt;
    // Worked out again from the sheet's current fields, so the limits hold even if the caller did
    // not check them first.
    const std::optional<double> recorded = amount();
    if (!recorded)
        return std::nullopt;
    // The document may have moved or gone since the sheet was built, so its position is looked up
    // again by id.
    const std::optional<qsizetype> position = positionOf(store.documents(), *documentID);
    if (!position)
        return std::nullopt;
    store.editDocuments([&](QList<CommercialDocumentItem> &documents) {
        CommercialDocumentItem &document = documents[*position];
        document.statusID = paidStatusID;
        // Without a chosen method the document's field is cleared, while the payment below carries
        // the words "Non renseigné".
        document.paymentMethod = methods.isEmpty() ? std::nullopt : std::optional<QString>(methodsText(methods));
        document.encaissementDate = date;
        // Payments recorded before stay: the whole amount is what they left to pay.
        if (*recorded > 0 || isPartial) {
            // Not reached when earlier payments already cover everything: the recorded amount is
            // then 0, and only the status, method and date change.
            Encaissement payment;
            payment.id = QUuid::createUuid();
            payment.amount = *recorded;
            payment.date = date;
            payment.paymentMethod = methods.isEmpty() ? QStringLiteral("Non renseigné") : methodsText(methods);
            // The mark counts only with a specific amount, since chooseWholeAmount() leaves it
            // set.
            payment.isAcompte = isPartial && isAcompte;
            payment.createdAt = now;
            payment.isRefunded = false;
            document.encaissements.append(payment);
        }
    });
    // Has to follow the edit, so that it works on the document with its new status and payment.
    DocumentStatus::freezeDocumentSnapshot(store, *position, now);
    return position;
}

// Add-payment sheet --------------------------------------------------------------------------

void AddPaymentDraft::open(const QUuid &documentID, const QDateTime &now)
{
    targetDocID = documentID;
    date = now;
    methods.clear();
    amountText.clear();
}

void AddPaymentDraft::reset(const QDateTime &now)
{
    // Without a target, a repeated add() finds no document and records nothing.
    targetDocID.reset();
    amountText.clear();
    date = now;
    methods.clear();
    isAcompte = false;
}

double AddPaymentDraft::documentTotal(const CommercialDocumentItem &document)
{
    // Deposit lines are not taken off here, which is why forPaidStatus() keeps this figure apart
    // from the net total.
    return DocumentLines::boundedAmount(CommercialDocumentLine::linesTotalTTC(document.lines)
                                        - CommercialDocumentLine::linesDiscountTotal(document.lines));
}

bool AddPaymentDraft::canAdd(double remaining)
{
    // A cent or less counts as settled, so a rounding remainder such as 0.004 does not invite
    // another payment.
    return remaining > 0.01;
}

// Adds one payment and leaves the document's status as it is, even when nothing remains to pay;
// confirm() is the path that sets it.
AddPaymentDraft::Result AddPaymentDraft::add(AppDataStore &store, const QDateTime &now)
{
    Result result;
    // With no target, or one no longer in the store, the default result is returned and nothing
    // changes.
    const std::optional<qsizetype> position = targetDocID ? positionOf(store.documents(), *targetDocID) : std::nullopt;
    if (!position)
        return result;
    // Read from the store at this moment, so payments added since the sheet was opened count.
    const double remaining = store.documents().at(*position).remainingAmount();
    const std::optional<double> typed = DocumentLines::readAmount(amountText).value;
    // A refusal keeps the draft as it is, so the typed amount can be corrected and tried again.
    if (!typed || !(*typed > 0) || *typed > remaining + 0.01) {
        result.outcome = Outcome::invalidAmount;
        result.message = QStringLiteral("Le montant doit être supérieur à 0 et ne pas dépasser le reste à payer (")
            + FrenchFormat::euro(remaining) + QStringLiteral(").");
        return result;
    }
    Encaissement payment;
    payment.id = QUuid::createUuid();
    payment.amount = *typed;
    payment.date = date;
    payment.paymentMethod = methodsText(methods);
    payment.isAcompte = isAcompte;
    payment.createdAt = now;
    payment.isRefunded = false;
    store.editDocuments([&](QList<CommercialDocumentItem> &documents) {
        CommercialDocumentItem &document = documents[*position];
        document.encaissements.append(payment);
        // The first payment's date stays on the document; later ones keep their dates in their own
        // entries.
        if (!document.encaissementDate)
            document.encaissementDate = date;
        // A method already present is kept too. With none chosen the field stays without a value
        // rather than holding an empty text.
        if (!document.paymentMethod || document.paymentMethod->isEmpty())
            document.paymentMethod = payment.paymentMethod.isEmpty() ? std::nullopt
                                                                     : std::optional<QString>(payment.paymentMethod);
    });
    // Only after the edit, which still reads the draft's date.
    reset(now);
    result.outcome = Outcome::added;
    result.position = *position;
    return result;
}

// Receipts book ---------------------------------------------------------------------------------

bool showsRecipeBookReintegration(const CommercialDocumentItem &document, const QString &statusName,
                                  const AppPreferences &preferences)
{
    if (document.kind != CommercialDocumentKind::invoice || statusName != DocumentStatus::paid)
        return false;
    // From two payments on, showsReintegrateChip() takes over, so the two offers never appear
    // together for one invoice.
    if (document.encaissements.size() >= 2)
        return false;
    if (preferences.recipeBookExcludedIDs.contains(document.id))
        return true;
    // With at most one payment left at this point, the first entry is the only one that can be
    // excluded.
    return !document.encaissements.isEmpty()
        && preferences.recipeBookExcludedEncaissementIDs.contains(document.encaissements.first().id);
}

void reintegrateDocumentInRecipeBook(AppDataStore &store, const CommercialDocumentItem &document)
{
    const AppPreferences &preferences = store.preferences();
    // Both tests are made before the edit, which then touches only the lists that hold an id, and
    // is skipped when neither does.
    const bool documentExcluded = preferences.recipeBookExcludedIDs.contains(document.id);
    const std::optional<QUuid> paymentID =
        document.encaissements.isEmpty() ? std::nullopt : std::optional<QUuid>(document.encaissements.first().id);
    const bool paymentExcluded = paymentID && preferences.recipeBookExcludedEncaissementIDs.contains(*paymentID);
    if (!documentExcluded && !paymentExcluded)
        return;
    store.editPreferences([&](AppPreferences &edited) {
        if (documentExcluded)
            edited.recipeBookExcludedIDs.removeAll(document.id);
        if (paymentExcluded)
            edited.recipeBookExcludedEncaissementIDs.removeAll(*paymentID);
    });
}

bool showsReintegrateChip(const CommercialDocumentItem &document, const QString &statusName,
                          const AppPreferences &preferences)
{
    // Covers the cases left by showsRecipeBookReintegration(): an excluded invoice that is not
    // paid, or a paid one with two or more payments.
    return document.kind == CommercialDocumentKind::invoice && preferences.recipeBookExcludedIDs.contains(document.id)
        && (statusName != DocumentStatus::paid || document.encaissements.size() >= 2);
}

void reintegrateInvoiceRecipes(AppDataStore &store, const QUuid &documentID)
{
    if (!store.preferences().recipeBookExcludedIDs.contains(documentID))
        return;
    // Lifts the exclusion of the invoice as a whole; payments excluded one by one stay excluded.
    store.editPreferences([&](AppPreferences &edited) { edited.recipeBookExcludedIDs.removeAll(documentID); });
}

// Deposit decision -------------------------------------------------------------------------------

CancelledActivityBanner cancelledActivityBanner(const CommercialDocumentItem &document, bool cancelledProject)
{
    CancelledActivityBanner banner;
    banner.shown = document.kind == CommercialDocumentKind::invoice && cancelledProject;
    if (!banner.shown)
        return banner;
    banner.decision = document.acompteRefundStatus;
    // The question is put only when a deposit was paid and no decision is stored; afterwards the
    // banner carries the decision itself.
    banner.asksDecision = hasDepositPayment(document) && !document.acompteRefundStatus;
    return banner;
}

bool recordAcompteDecision(AppDataStore &store, const QUuid &documentID, AcompteRefundStatus decision)
{
    const std::optional<qsizetype> position = positionOf(store.documents(), documentID);
    // The first decision stands: a second call returns false and leaves the stored one unchanged,
    // as does an unknown id.
    if (!position || store.documents().at(*position).acompteRefundStatus)
        return false;
    store.editDocuments(
        [&](QList<CommercialDocumentItem> &documents) { documents[*position].acompteRefundStatus = decision; });
    return true;
}

} // namespace DocumentPayments
