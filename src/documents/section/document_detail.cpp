/*
 * Turns a stored quote or invoice into values ready for display: French labels, formatted amounts
 * and dates, colour names and symbols. card() builds the short form, while detail() builds the
 * full one and calls sections(), infoRows(), payments() and lineCards() for its parts. Both first
 * work out the status name and whether the invoice belongs to a cancelled activity, and those two
 * facts steer most later choices. The store, the list data and the document are read through const
 * references, so a change in them shows up when the values are built again.
 */
#include "documents/section/document_detail.h"

#include "documents/document_lines.h"

#include "components/deadline_badges.h"
#include "components/french_format.h"
#include "components/record_lookups.h"
#include "documents/document_actions.h"
#include "documents/document_payments.h"
#include "documents/document_status.h"
#include "documents/section/documents_view.h"
#include "lists/document_list.h"
#include "lists/list_data.h"
#include "model/record_ids.h"
#include "platform/symbols.h"
#include "store/app_data_store.h"

namespace DocumentDetail {

namespace {

bool isInvoice(const CommercialDocumentItem &document)
{
    return document.kind == CommercialDocumentKind::invoice;
}

// An empty badge, the default, stands for a section without a counter.
QVariant section(const QString &key, const QString &symbol, const QString &title, const QString &badge = {})
{
    return QVariant::fromValue(DocumentSectionValue{key, symbol, title, badge});
}

QVariant row(const QString &label, const QString &value)
{
    return QVariant::fromValue(DocumentInfoRowValue{label, value});
}

} // namespace

// Builds the list in the order of the appends. The general, client and notes sections are present
// for every document; the others depend on its kind and content.
QVariantList sections(const AppDataStore &store, const ListData &data, const CommercialDocumentItem &document,
                      const QString &projectsTitle)
{
    const QString status = documentStatusName(data, document);
    QVariantList sections;
    sections.append(section(QStringLiteral("general"), VZ_SYMBOL("doc.text.magnifyingglass"),
                            QStringLiteral("Informations générales")));
    // Either condition is enough: an invoice marked paid has this section even with no payment
    // recorded, and one with a first payment has it whatever its status. A quote has none.
    if (isInvoice(document) && (status == DocumentStatus::paid || !document.encaissements.isEmpty()))
        sections.append(section(QStringLiteral("reglement"), VZ_SYMBOL("checkmark.seal"), QStringLiteral("Règlement")));
    sections.append(section(QStringLiteral("client"), VZ_SYMBOL("person"), QStringLiteral("Client")));
    if (!document.linkedProjectIDs.isEmpty())
        sections.append(section(QStringLiteral("project"), VZ_SYMBOL("briefcase"), projectsTitle));
    if (isInvoice(document))
        sections.append(section(QStringLiteral("linkedQuote"), VZ_SYMBOL("doc.text.below.ecg"), QStringLiteral("Devis associé")));
    // The badge counts every line, discounts and deposits included: two services and one discount
    // give "3".
    if (document.sourceKind == CommercialDocumentSourceKind::editor)
        sections.append(section(QStringLiteral("lines"), VZ_SYMBOL("list.bullet.rectangle"), QStringLiteral("Lignes"),
                                QString::number(document.lines.size())));
    if (document.importedPDFURL)
        sections.append(section(QStringLiteral("pdf"), VZ_SYMBOL("doc"), QStringLiteral("PDF importé")));
    if (!DocumentsView::linkedEvents(store, document.id).isEmpty())
        sections.append(section(QStringLiteral("events"), VZ_SYMBOL("calendar"), QStringLiteral("Événements")));
    sections.append(section(QStringLiteral("notes"), VZ_SYMBOL("note.text"), QStringLiteral("Notes")));
    return sections;
}

// A delay of 0 days reads "Paiement immédiat" and 30 reads "30 jours".
QVariantList infoRows(const ListData &data, const CommercialDocumentItem &document, bool cancelledProject)
{
    // The year is taken from the local day, not from the stored moment: 31 December 2025 at 23:30
    // UTC gives 2026 on a machine set to UTC+1.
    const QDate issueDay = document.issueDate.toLocalTime().date();
    return {
        row(QStringLiteral("Type"), DocumentsView::kindLabel(document)),
        row(QStringLiteral("Statut"), DocumentsView::statusLabel(data, document, cancelledProject)),
        row(QStringLiteral("Numéro"), document.number),
        row(QStringLiteral("Date d'émission"), FrenchFormat::mediumDate(document.issueDate)),
        row(QStringLiteral("Année"), QString::number(issueDay.year())),
        row(QStringLiteral("Délai"), document.dueDays == 0 ? QStringLiteral("Paiement immédiat")
                                                           : QString::number(document.dueDays) + QStringLiteral(" jours")),
    };
}

// detail() calls this for invoices alone. A cancelled activity changes the top message, the total
// and its label, the refund choices and the add buttons, so the flag must be the one used for the
// rest of the detail.
DocumentPaymentsValue payments(const AppDataStore &store, const CommercialDocumentItem &document, bool cancelledProject)
{
    const CompanySettings &company = store.companySettings();
    const bool fullyPaid = document.isFullyPaid();

    DocumentPaymentsValue section;
    // Cancellation is tested first and wins over a part payment: the amount still due is then
    // shown as lost rather than as left to pay. An invoice with no payment yet, or one fully paid,
    // keeps the empty default message.
    if (cancelledProject) {
        section.top = {true,
                       QStringLiteral("Montant perdu : ") + FrenchFormat::euro(DocumentsView::outstandingAmount(document)),
                       QStringLiteral("red"), VZ_SYMBOL("exclamationmark.octagon.fill")};
    } else if (!document.encaissements.isEmpty() && !fullyPaid) {
        section.top = {true, QStringLiteral("Reste à payer : ") + FrenchFormat::euro(document.remainingAmount()),
                       QStringLiteral("orange"), VZ_SYMBOL("exclamationmark.circle.fill")};
    }

    // Late fees are ordinary document lines, recognised by a title exactly equal to this one. A
    // line whose title has been edited is not listed here, though it stays among the line cards.
    const QString marker = DocumentActions::lateChargeTitle(company);
    for (const CommercialDocumentLine &line : document.lines) {
        if (line.title != marker)
            continue;
        section.lateFees.append(
            QVariant::fromValue(DocumentLateFeeValue{line.title, line.details, FrenchFormat::euro(DocumentLines::boundedAmount(line.priceTTC))}));
    }

    const QList<QUuid> &excluded = store.preferences().recipeBookExcludedEncaissementIDs;
    // Adds up the payments in the loop, struck ones included. The sum is shown when the activity
    // is not cancelled; otherwise countedPayments() supplies the total.
    double received = 0;
    for (const Encaissement &payment : document.encaissements) {
        received += DocumentLines::boundedAmount(payment.amount);
        // A deposit follows the document's single decision, any other payment its own flag. So a
        // deposit whose isRefunded is true is not struck while the document says its deposit is
        // kept, and all deposits of one invoice are struck together.
        const bool struck = payment.isAcompte ? document.acompteRefundStatus == AcompteRefundStatus::refunded
                                              : payment.isRefunded;
        DocumentPaymentValue value;
        // An ordinary payment that was not refunded gets no badge. The deposit test comes first,
        // so a deposit reads "Acompte" or "Acompte remboursé" and not "Remboursé".
        if (payment.isAcompte) {
            value.badge = struck ? QStringLiteral("Acompte remboursé") : QStringLiteral("Acompte");
            value.badgeTone = struck ? QStringLiteral("gray") : QStringLiteral("orange");
        } else if (payment.isRefunded) {
            value.badge = QStringLiteral("Remboursé");
            value.badgeTone = QStringLiteral("gray");
        }
        value.id = idText(payment.id);
        value.dateText = FrenchFormat::mediumDate(payment.date);
        value.method = payment.paymentMethod;
        value.amountText = FrenchFormat::euro(DocumentLines::boundedAmount(payment.amount));
        value.struck = struck;
        value.excluded = excluded.contains(payment.id);
        // Offers a refund choice for each payment of a cancelled activity except deposits, since
        // those are settled by the document's own decision.
        value.refundChoice = cancelledProject && !payment.isAcompte;
        value.isRefunded = payment.isRefunded;
        section.payments.append(QVariant::fromValue(value));
    }

    // Several methods are held in one text joined by " + ": "Virement + Chèque" gives two entries,
    // each with its own symbol.
    const QString methodText = document.paymentMethod.value_or(QString());
    // Splitting an empty text yields one empty part, which would add a blank method; this test
    // prevents it.
    if (!methodText.isEmpty()) {
        for (const QString &part : methodText.split(QStringLiteral(" + "))) {
            section.methods.append(QVariant::fromValue(
                DocumentPaymentMethodValue{part, paymentMethodSymbol(part, company.customPaymentMethodIcons)}));
        }
    }

    section.hasPayments = !document.encaissements.isEmpty();
    // Needs both an amount still to pay and an activity that goes on; storedAddButton below leaves
    // out the first condition, so the two differ for a fully paid invoice.
    section.showsAddButton = !fullyPaid && !cancelledProject;
    section.totalLabel = cancelledProject ? QStringLiteral("Total conservé") : QStringLiteral("Total encaissé");
    // Each payment was bounded before being added, but that does not bound their sum, so it goes
    // through boundedAmount() once more.
    section.totalText = FrenchFormat::euro(cancelledProject ? DocumentsView::countedPayments(document)
                                                           : DocumentLines::boundedAmount(received));
    section.encaissementDateText =
        document.encaissementDate ? FrenchFormat::mediumDate(*document.encaissementDate) : QString();
    section.storedAddButton = !cancelledProject;
    return section;
}

// Makes one card per line, in document order. Fallback titles are set on the card, so the stored
// line keeps its empty title.
QVariantList lineCards(const AppDataStore &store, const CommercialDocumentItem &document)
{
    QVariantList cards;
    for (const CommercialDocumentLine &line : document.lines) {
        DocumentLineCardValue card;
        card.id = idText(line.id);
        card.title = line.title;
        card.details = line.details;
        // Has no default case: a kind added to the enumeration needs its own case here, or its
        // card would have neither value nor tone.
        switch (line.kind) {
        case CommercialDocumentLineKind::service: {
            if (card.title.isEmpty())
                card.title = QStringLiteral("Sans titre");
            const QString total = FrenchFormat::euro(line.amountIncludingTax());
            // An offered service keeps its price, struck through, with "Offert" as the value.
            if (line.isOffered) {
                card.struckText = total;
                card.valueText = QStringLiteral("Offert");
                card.tone = QStringLiteral("offered");
            } else {
                card.valueText = total;
                card.tone = QStringLiteral("primary");
            }
            break;
        }
        case CommercialDocumentLineKind::discount:
            if (card.title.isEmpty())
                card.title = QStringLiteral("Remise commerciale");
            // For a percentage discount priceTTC holds the rate, not an amount: 10 is formatted as
            // a percentage, whereas a fixed discount of 10 is formatted as euros. Formatting must
            // therefore follow discountIsPercent.
            card.valueText = DocumentsView::minusText(line.discountIsPercent ? DocumentsView::percentText(line.priceTTC)
                                                                             : FrenchFormat::euro(DocumentLines::boundedAmount(line.priceTTC)));
            card.tone = QStringLiteral("orange");
            break;
        case CommercialDocumentLineKind::deposit:
            if (card.title.isEmpty())
                card.title = QStringLiteral("Acompte versé");
            card.valueText = DocumentsView::minusText(FrenchFormat::euro(DocumentLines::boundedAmount(line.priceTTC)));
            card.tone = QStringLiteral("blue");
            break;
        }
        if (line.linkedServiceID) {
            // The catalogue entry may no longer exist; the card then simply has no catalogue text.
            // The title shown comes from the services as they are now, so it can differ from the
            // line's own title.
            const auto service = RecordLookups::storeItemByID(*line.linkedServiceID, store.services());
            if (service)
                card.catalogue = QStringLiteral("Élément du catalogue : ") + service->title;
        }
        cards.append(QVariant::fromValue(card));
    }
    return cards;
}

// The day is a parameter rather than read from the clock, so the deadline badge is worked out for
// the day the caller gives.
DocumentCardValue card(const AppDataStore &store, const ListData &data, const CommercialDocumentItem &document,
                       QDate today)
{
    const QString status = documentStatusName(data, document);
    const bool cancelled = isInvoiceOfCancelledProject(data, document);
    const std::optional<TagItem> tag = documentStatusTag(data, document);

    const QList<QUuid> &excludedPaymentList = store.preferences().recipeBookExcludedEncaissementIDs;
    // The excluded payment ids are put in a set for recipeBookMark(), while the excluded document
    // ids are passed on as stored.
    const QSet<QUuid> excludedPayments(excludedPaymentList.cbegin(), excludedPaymentList.cend());
    const DocumentsView::RecipeBookMark mark = DocumentsView::recipeBookMark(
        document, status, cancelled, store.preferences().recipeBookExcludedIDs, excludedPayments);

    DocumentCardValue card;
    card.id = idText(document.id);
    card.number = document.number;
    card.kindLabel = DocumentsView::kindLabel(document);
    card.isInvoice = isInvoice(document);
    card.netTotalText = FrenchFormat::euro(DocumentsView::netTotal(document));
    // True while a decision is still awaited: the invoice is of a cancelled activity, holds a
    // deposit payment and has no refund status. Any recorded decision, kept or refunded, turns it
    // off and fills the capsule below instead.
    card.pendingDeposit = isInvoice(document) && cancelled && !document.acompteRefundStatus
        && DocumentsView::hasDepositPayment(document);
    // The count is left empty unless the mark asks for it, so a number is not shown by mistake as
    // "0".
    card.recipeBook = {mark.shown, mark.removed, mark.showsCount ? QString::number(mark.count) : QString(),
                       mark.tooltip};
    card.cancelled = cancelled;
    // One capsule, chosen in this order: the deposit decision of a cancelled activity, the amount
    // left on a partly paid invoice, then the status. A cancelled activity without a decision
    // keeps the default capsule and does not fall through to the status.
    if (cancelled) {
        if (document.acompteRefundStatus) {
            card.capsule.type = QStringLiteral("acompte");
            card.capsule.text = DocumentsView::decisionText(document.acompteRefundStatus);
            card.capsule.tone = *document.acompteRefundStatus == AcompteRefundStatus::kept ? QStringLiteral("green")
                                                                                           : QStringLiteral("orange");
        }
    } else if (isInvoice(document) && !document.encaissements.isEmpty() && !document.isFullyPaid()) {
        card.capsule.type = QStringLiteral("remaining");
        card.capsule.text = QStringLiteral("Reste ") + FrenchFormat::euro(document.remainingAmount());
        card.capsule.tone = QStringLiteral("orange");
    } else {
        card.capsule.type = QStringLiteral("status");
        card.capsule.text = tag ? tag->name : QStringLiteral("Sans statut");
        card.capsule.colorOption = DocumentsView::colorOptionOf(tag);
    }
    card.clientName = DocumentsView::clientName(data, document.clientID);
    // Looks at the first two ids at most. An id with no matching activity is skipped and not
    // replaced by a later one: of three ids with the second unknown, one title is shown.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, document.linkedProjectIDs.size()); ++i) {
        if (const auto project = RecordLookups::storeItemByID(document.linkedProjectIDs.at(i), data.projects))
            card.projectTitles.append(project->title);
    }
    card.issueDateText = FrenchFormat::mediumDate(document.issueDate);
    // A cancelled activity has no deadline left to follow, so its badge stays at the default;
    // detail() applies the same rule.
    if (!cancelled) {
        if (const auto badge = DocumentsView::deadlineBadge(document, status, today))
            card.badge = {true, badge->text, DeadlineBadges::toneName(badge->tone)};
    }
    return card;
}

// Gathers everything about one document. Status, cancellation and day are settled once at the top
// and passed down, so that the banner, chips, payments and info rows agree with each other.
DocumentDetailValue detail(const AppDataStore &store, const ListData &data, const CommercialDocumentItem &document,
                           const QString &projectsTitle, QDate today)
{
    const QString status = documentStatusName(data, document);
    const bool cancelled = isInvoiceOfCancelledProject(data, document);
    const DocumentStatus::Statuses statuses{data.quoteStatuses, data.invoiceStatuses};
    const std::optional<TagItem> tag = documentStatusTag(data, document);
    const DocumentStatus::Completeness completeness = DocumentStatus::completeness(document);
    const bool sentOrSettled = DocumentStatus::isSentOrSettled(document.kind, status);
    const bool editor = document.sourceKind == CommercialDocumentSourceKind::editor;
    const bool hasPDF = document.importedPDFURL.has_value();

    DocumentDetailValue detail;
    detail.id = idText(document.id);
    detail.number = document.number;
    detail.isInvoice = isInvoice(document);
    detail.isEditor = editor;
    detail.cancelled = cancelled;

    // Banner of a cancelled activity's invoice.
    const DocumentPayments::CancelledActivityBanner banner = DocumentPayments::cancelledActivityBanner(document, cancelled);
    // The values are given by position, so their order must follow the member order of the banner
    // type; the same goes for the other braced assignments in this function.
    detail.banner = {banner.shown, banner.asksDecision, DocumentsView::decisionKey(banner.decision),
                     DocumentsView::decisionText(banner.decision)};
    if (!cancelled) {
        if (const auto badge = DocumentsView::deadlineBadge(document, status, today))
            detail.badge = {true, badge->text, DeadlineBadges::toneName(badge->tone)};
    }

    // Header.
    if (cancelled)
        detail.statusArea = document.acompteRefundStatus ? QStringLiteral("acompte") : QStringLiteral("cancelled");
    else if (DocumentStatus::isIncompleteDraft(document, status))
        detail.statusArea = QStringLiteral("incompleteDraft");
    else
        detail.statusArea = QStringLiteral("menu");
    // The entries are computed for the "menu" area alone; a cancelled activity or an incomplete
    // draft keeps an empty list. The word must stay the same as the one assigned just above.
    if (detail.statusArea == QLatin1String("menu")) {
        for (const TagItem &entry : DocumentStatus::statusMenuEntries(status, document.kind, statuses, sentOrSettled,
                                                                      completeness.complete)) {
            detail.statusMenu.append(
                QVariant::fromValue(DocumentStatusEntryValue{idText(entry.id), entry.name, rawValue(entry.color)}));
        }
    }
    // Filled in whichever status area was chosen; a document with no matching tag reads "Sans
    // statut".
    detail.statusName = tag ? tag->name : QStringLiteral("Sans statut");
    detail.statusColorOption = DocumentsView::colorOptionOf(tag);
    detail.decisionText = DocumentsView::decisionText(document.acompteRefundStatus);
    detail.decision = DocumentsView::decisionKey(document.acompteRefundStatus);
    // The invoice is marked paid although money is still due. The margin of one cent absorbs
    // rounding in the doubles: 0.004 left does not count, 0.02 does.
    detail.partlyPaid = isInvoice(document) && status == DocumentStatus::paid && document.remainingAmount() > 0.01;
    detail.showsReintegration = DocumentPayments::showsRecipeBookReintegration(document, status, store.preferences());

    // Actions.
    const DocumentActions::ActionChips chips
        = DocumentActions::actionChips(document, status, store.preferences(), store.companySettings(), today);
    detail.chips = {chips.edit, chips.convertToInvoice, chips.reintegrateRecipes, chips.lateFees, chips.lateFeeLineExists};
    // A document has something to preview if it was made in the editor or has an imported PDF.
    // When both hold, the editor's label wins.
    detail.bar = {editor || hasPDF, editor ? QStringLiteral("Aperçu") : QStringLiteral("Aperçu PDF"), editor || hasPDF,
                  editor || hasPDF};

    detail.sections = sections(store, data, document, projectsTitle);
    detail.infoRows = infoRows(data, document, cancelled);
    // A quote keeps the default payments value, in line with sections(), which gives it no payment
    // section.
    if (isInvoice(document))
        detail.payments = payments(store, document, cancelled);

    // Client and activities.
    if (document.clientID) {
        // An id without a matching client leaves the link at its default, the same as a document
        // with no client.
        if (const auto found = RecordLookups::storeItemByID(*document.clientID, data.clients))
            detail.client = {idText(found->id), found->displayName()};
    }
    // Unlike card(), goes through all linked activities; ids that match none are left out.
    for (const QUuid &id : document.linkedProjectIDs) {
        if (const auto project = RecordLookups::storeItemByID(id, data.projects))
            detail.projects.append(QVariant::fromValue(DocumentLinkValue{idText(project->id), project->title}));
    }

    // Linked quote of an invoice.
    if (isInvoice(document)) {
        DocumentLinkedQuoteValue &link = detail.linkedQuote;
        // The link to a quote can be changed while the invoice is a draft; after that the
        // candidates are still listed but the flag is false.
        link.editable = status == DocumentStatus::draft;
        for (const CommercialDocumentItem &quote : DocumentActions::existingQuotes(data.documents))
            link.candidates.append(
                QVariant::fromValue(DocumentLinkValue{idText(quote.id), DocumentActions::quoteLabel(quote)}));
        const auto quote = DocumentActions::linkedQuote(document, data.documents);
        // A linked quote that is found takes precedence over a linked PDF. With both present the
        // mode is "quote", yet the PDF's address and name are still filled in below, so readers
        // must go by the mode.
        link.mode = quote ? QStringLiteral("quote")
                          : document.linkedQuotePDFURL ? QStringLiteral("pdf") : QStringLiteral("none");
        link.quoteID = quote ? idText(quote->id) : QString();
        link.quoteLabel = quote ? DocumentActions::quoteLabel(*quote) : QString();
        link.pdfURL = document.linkedQuotePDFURL.value_or(QUrl());
        link.pdfName = document.linkedQuotePDFURL ? document.linkedQuotePDFURL->fileName() : QString();
    }

    detail.lines = lineCards(store, document);
    // The last value is true for a draft alone, the same condition as for the linked quote above.
    // Without an imported PDF the name and address are empty.
    detail.pdf = {hasPDF ? document.importedPDFURL->fileName() : QString(), document.importedPDFURL.value_or(QUrl()),
                  status == DocumentStatus::draft};
    // Uses the same lookup as sections(), so the events section is present exactly when this list
    // has entries.
    for (const CustomCalendarEvent &event : DocumentsView::linkedEvents(store, document.id)) {
        detail.events.append(QVariant::fromValue(
            DocumentEventValue{idText(event.id), event.title, FrenchFormat::mediumDate(event.date), event.location}));
    }
    detail.notes = document.notes;
    return detail;
}

} // namespace DocumentDetail
