/*
 * Works out due dates and lateness for commercial documents, and makes the edits behind their
 * actions: late charges, turning a quote into an invoice, duplicating, and linking a quote. The
 * reading functions take a document, its status name and today's date from the caller, so they
 * depend on no clock. The writing functions find their target by id, change the list inside
 * editDocuments and return the changed position or the new document, or nothing when the target
 * does not exist. A late charge has no marker of its own: it is an ordinary line recognised by the
 * title in the company settings.
 */
#include "documents/document_actions.h"

#include "documents/document_form.h"
#include "documents/document_lines.h"
#include "documents/document_numbering.h"
#include "documents/document_payments.h"
#include "documents/document_status.h"
#include "model/preferences_records.h"
#include "store/app_data_store.h"

#include <QDir>
#include <QFileInfo>

namespace DocumentActions {

namespace {

// Linear search giving the first document with this id. The position holds only until the list
// next changes: a conversion or a duplication prepends and shifts every document by one.
std::optional<qsizetype> positionOf(const QList<CommercialDocumentItem> &documents, const QUuid &id)
{
    for (qsizetype i = 0; i < documents.size(); ++i) {
        if (documents.at(i).id == id)
            return i;
    }
    return std::nullopt;
}

// Runs the change on one document and returns its position. An unknown id returns nothing without
// calling editDocuments, so no edit takes place for it.
template<class Change>
std::optional<qsizetype> changeDocument(AppDataStore &store, const QUuid &id, Change &&change)
{
    const std::optional<qsizetype> position = positionOf(store.documents(), id);
    if (position)
        store.editDocuments([&](QList<CommercialDocumentItem> &documents) { change(documents[*position]); });
    return position;
}

} // namespace

// Days are added on the local calendar, which keeps the local time of day across a clock change:
// issued 10 March at 09:00 with 30 days gives 9 April at 09:00. The result goes back to the issue
// date's time spec. If the sum is not a valid date, the issue date stands in.
QDateTime documentDueDate(const CommercialDocumentItem &document)
{
    if (document.dueDays == 0)
        return document.issueDate;
    const QDateTime due = document.issueDate.toLocalTime().addDays(document.dueDays);
    return due.isValid() ? due.toTimeSpec(document.issueDate.timeSpec()) : document.issueDate;
}

// Signed count of local calendar days: due 9 April, it gives 3 on 12 April, 0 on the day itself
// and -2 on 7 April. Without a valid due date it gives 0, which isOverdue reads as not late.
qint64 daysOverdue(const CommercialDocumentItem &document, QDate today)
{
    const QDate due = documentDueDate(document).toLocalTime().date();
    return due.isValid() ? due.daysTo(today) : 0;
}

// The due day itself is not late, since at least one full calendar day must have passed. The
// caller supplies the status name; it is not looked up from the document here.
bool isOverdue(const CommercialDocumentItem &document, const QString &statusName, QDate today)
{
    // A document paid within the cent is settled whatever status it was left in.
    return DocumentStatus::isSentOrSettled(document.kind, statusName) && statusName != DocumentStatus::paid
        && !document.isFullyPaid() && daysOverdue(document, today) > 0;
}

QString lateChargeTitle(const CompanySettings &company)
{
    return company.lateChargeLineTitle.isEmpty() ? QStringLiteral("Frais de retard") : company.lateChargeLineTitle;
}

QString lateChargeDescription(const CompanySettings &company)
{
    return company.lateChargeLineDescription.isEmpty() ? QStringLiteral("Pénalités de retard de paiement")
                                                       : company.lateChargeLineDescription;
}

// Finds the first line whose title equals the configured one exactly. After the configured title
// changes, lines added under the former title are no longer recognised as late charges.
std::optional<CommercialDocumentLine> lateChargeLine(const CommercialDocumentItem &document,
                                                     const CompanySettings &company)
{
    const QString title = lateChargeTitle(company);
    for (const CommercialDocumentLine &line : document.lines) {
        if (line.title == title)
            return line;
    }
    return std::nullopt;
}

LateChargesDraft LateChargesDraft::adding(const QUuid &documentID)
{
    LateChargesDraft draft;
    draft.targetDocID = documentID;
    return draft;
}

// Keeps the line's id rather than its index, so that apply still finds the line if others were
// added or removed meanwhile.
LateChargesDraft LateChargesDraft::editing(const QUuid &documentID, const CommercialDocumentLine &line)
{
    LateChargesDraft draft;
    draft.amountText = DocumentLines::amountFieldText(DocumentLines::boundedAmount(line.priceTTC));
    draft.targetDocID = documentID;
    draft.isEditing = true;
    draft.editingLineID = line.id;
    return draft;
}

// Leaves the target and the typed amount as they are; only the editing mode ends.
void LateChargesDraft::cancel()
{
    isEditing = false;
    editingLineID.reset();
}

QString LateChargesDraft::title() const
{
    return isEditing ? QStringLiteral("Modifier les frais de retard") : QStringLiteral("Frais de retard");
}

QString LateChargesDraft::explanation() const
{
    return isEditing ? QStringLiteral("Modifiez le montant des frais de retard. La ligne du document sera mise à jour "
                                      "automatiquement.")
                     : QStringLiteral("Ajoutez des frais de retard à la facture. Une nouvelle ligne sera ajoutée au "
                                      "document.");
}

QString LateChargesDraft::confirmTitle() const
{
    return isEditing ? QStringLiteral("Mettre à jour") : QStringLiteral("Ajouter la ligne");
}

// Blank text is refused separately, whatever readAmount makes of it. apply repeats both tests, so
// calling it without asking here first changes nothing on bad input.
bool LateChargesDraft::canConfirm() const
{
    return DocumentLines::readAmount(amountText).value.has_value() && !amountText.trimmed().isEmpty();
}

std::optional<qsizetype> LateChargesDraft::apply(AppDataStore &store) const
{
    if (!targetDocID)
        return std::nullopt;
    const std::optional<qsizetype> position = positionOf(store.documents(), *targetDocID);
    if (!position)
        return std::nullopt;
    const std::optional<double> amount = DocumentLines::readAmount(amountText).value;
    if (!amount || amountText.trimmed().isEmpty())
        return std::nullopt;
    // Title and description are copied before the edit starts, so the lambda does not read the
    // settings while documents are being changed.
    const CompanySettings &company = store.companySettings();
    const QString lineTitle = lateChargeTitle(company);
    const QString lineDetails = lateChargeDescription(company);
    store.editDocuments([&](QList<CommercialDocumentItem> &documents) {
        QList<CommercialDocumentLine> &lines = documents[*position].lines;
        // Editing changes the price alone and keeps the line's title and details. When the edited
        // line is gone from the document, the loop finds nothing and the code below appends a new
        // line instead. The return leaves the lambda only, so the position is still returned.
        if (isEditing && editingLineID) {
            for (CommercialDocumentLine &line : lines) {
                if (line.id == *editingLineID) {
                    line.priceTTC = *amount;
                    return;
                }
            }
        }
        CommercialDocumentLine line = DocumentLines::newLine(CommercialDocumentLineKind::service);
        line.title = lineTitle;
        line.details = lineDetails;
        line.priceTTC = *amount;
        lines.append(line);
    });
    return position;
}

ActionChips actionChips(const CommercialDocumentItem &document, const QString &statusName,
                        const AppPreferences &preferences, const CompanySettings &company, QDate today)
{
    ActionChips chips;
    const bool sentOrSettled = DocumentStatus::isSentOrSettled(document.kind, statusName);
    const bool editor = document.sourceKind == CommercialDocumentSourceKind::editor;
    // An editor document can be edited until it is sent or settled; one from another source only
    // while its status is the draft one.
    chips.edit = editor ? !sentOrSettled : statusName == DocumentStatus::draft;
    chips.convertToInvoice = editor && document.kind == CommercialDocumentKind::quote;
    chips.reintegrateRecipes = DocumentPayments::showsReintegrateChip(document, statusName, preferences);
    // Quotes and drafts keep the default values of these chips.
    if (document.kind == CommercialDocumentKind::invoice && statusName != DocumentStatus::draft) {
        const bool overdue = isOverdue(document, statusName, today);
        // A remainder of one cent or less does not count as owed: 0.01 left offers no late fees,
        // 50 left offers them even before the due date.
        chips.lateFees = document.remainingAmount() > 0.01 || overdue;
        chips.reminderDaysOverdue = overdue ? daysOverdue(document, today) : 0;
    }
    chips.lateFeeLineExists = lateChargeLine(document, company).has_value();
    return chips;
}

// Builds the invoice completely before inserting it, so the quote is no longer read once the list
// changes, even if it is a reference into that list. The lines come over with their ids, and
// linkedQuoteID points back to the quote, which itself is not modified. Anything but a quote
// returns nothing.
std::optional<CommercialDocumentItem> convertQuoteToInvoice(AppDataStore &store, const CommercialDocumentItem &quote,
                                                            const QDateTime &now)
{
    if (quote.kind != CommercialDocumentKind::quote)
        return std::nullopt;
    CommercialDocumentItem invoice;
    invoice.id = QUuid::createUuid();
    invoice.kind = CommercialDocumentKind::invoice;
    invoice.sourceKind = quote.sourceKind;
    // With no invoice status defined, the status stays unset.
    if (!store.invoiceStatuses().isEmpty())
        invoice.statusID = store.invoiceStatuses().first().id;
    invoice.number = DocumentNumbering::nextInvoiceNumber(store.documents());
    invoice.issueDate = now;
    invoice.dueDays = quote.dueDays;
    invoice.clientID = quote.clientID;
    invoice.linkedProjectIDs = quote.linkedProjectIDs;
    invoice.linkedQuoteID = quote.id;
    invoice.notes = quote.notes;
    invoice.lines = quote.lines;
    invoice.importedPDFURL = quote.importedPDFURL;
    // The insertion comes before the project links are synchronised, because that call receives
    // only the store and the new id.
    store.editDocuments([&](QList<CommercialDocumentItem> &documents) { documents.prepend(invoice); });
    ::syncDocumentProjectLinks(store, invoice.id, {});
    return invoice;
}

// The copy starts again as a draft issued now, with its own id. The link to a quote, by id or by
// PDF, is not carried over.
CommercialDocumentItem duplicateDocument(AppDataStore &store, const CommercialDocumentItem &source, const QDateTime &now)
{
    CommercialDocumentItem copy;
    copy.id = QUuid::createUuid();
    copy.kind = source.kind;
    copy.sourceKind = source.sourceKind;
    const std::optional<TagItem> draft = DocumentStatus::firstStatusNamed(
        DocumentStatus::Statuses::of(store).of(source.kind), DocumentStatus::draft);
    if (draft)
        copy.statusID = draft->id;
    // "12" becomes "12 - Copie", and copying that gives "12 - Copie - Copie". An unnumbered
    // document stays unnumbered, which keeps the suffix from standing alone.
    copy.number = source.number.isEmpty() ? QString() : source.number + QStringLiteral(" - Copie");
    copy.issueDate = now;
    copy.validityDate = source.validityDate;
    copy.dueDays = source.dueDays;
    copy.clientID = source.clientID;
    copy.linkedProjectIDs = source.linkedProjectIDs;
    copy.notes = source.notes;
    copy.lines = source.lines;
    copy.importedPDFURL = source.importedPDFURL;
    store.editDocuments([&](QList<CommercialDocumentItem> &documents) { documents.prepend(copy); });
    ::syncDocumentProjectLinks(store, copy.id, {});
    return copy;
}

QString quoteLabel(const CommercialDocumentItem &quote)
{
    return quote.number.isEmpty() ? QStringLiteral("Devis sans numéro") : quote.number;
}

QList<CommercialDocumentItem> existingQuotes(const QList<CommercialDocumentItem> &documents)
{
    QList<CommercialDocumentItem> quotes;
    for (const CommercialDocumentItem &document : documents) {
        if (document.kind == CommercialDocumentKind::quote)
            quotes.append(document);
    }
    return quotes;
}

// The kind is checked along with the id, so a link to a deleted document or to one that is not a
// quote gives nothing. The stored link is left in place.
std::optional<CommercialDocumentItem> linkedQuote(const CommercialDocumentItem &invoice,
                                                  const QList<CommercialDocumentItem> &documents)
{
    if (!invoice.linkedQuoteID)
        return std::nullopt;
    for (const CommercialDocumentItem &document : documents) {
        if (document.id == *invoice.linkedQuoteID && document.kind == CommercialDocumentKind::quote)
            return document;
    }
    return std::nullopt;
}

// An invoice refers to a quote of the store or to a PDF, not both: setting either link here or in
// linkQuotePDF clears the other.
std::optional<qsizetype> linkExistingQuote(AppDataStore &store, const QUuid &invoiceID, const QUuid &quoteID)
{
    return changeDocument(store, invoiceID, [&](CommercialDocumentItem &invoice) {
        invoice.linkedQuoteID = quoteID;
        invoice.linkedQuotePDFURL.reset();
    });
}

std::optional<qsizetype> linkQuotePDF(AppDataStore &store, const QUuid &invoiceID, const QUrl &pdfURL)
{
    return changeDocument(store, invoiceID, [&](CommercialDocumentItem &invoice) {
        invoice.linkedQuotePDFURL = pdfURL;
        invoice.linkedQuoteID.reset();
    });
}

// Clears the link alone; the quote stays in the store.
std::optional<qsizetype> dissociateLinkedQuote(AppDataStore &store, const QUuid &invoiceID)
{
    return changeDocument(store, invoiceID, [](CommercialDocumentItem &invoice) { invoice.linkedQuoteID.reset(); });
}

std::optional<qsizetype> removeLinkedQuotePDF(AppDataStore &store, const QUuid &invoiceID)
{
    return changeDocument(store, invoiceID, [](CommercialDocumentItem &invoice) { invoice.linkedQuotePDFURL.reset(); });
}

} // namespace DocumentActions
