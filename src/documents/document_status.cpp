/*
 * Decides what a quote or invoice may do from the name of its status tag, and applies the two
 * writes that follow: the status itself and the frozen snapshot. Tag names are normalised before
 * they are compared, so the rules depend on the wording of a tag and not on its id. Most functions
 * are pure questions over a document and a `Statuses` value; `setDocumentStatus` and
 * `freezeDocumentSnapshot` alone edit the store. A status change goes from `chooseStatus`, which
 * picks the route, to `setDocumentStatus`, which writes the id and then freezes. The
 * expired-quotes check keeps its own state between calls.
 */
#include "documents/document_status.h"

#include "components/french_format.h"
#include "components/record_lookups.h"
#include "lists/list_search.h"
#include "model/document_records.h"
#include "store/app_data_store.h"

namespace DocumentStatus {

// The result holds its own lists, so it does not follow later edits of the store's tags; take a
// new one after such an edit.
Statuses Statuses::of(const AppDataStore &store)
{
    return {store.quoteStatuses(), store.invoiceStatuses()};
}

// The reference points into this object, which must outlive it. Every kind other than invoice gets
// the quote list.
const QList<TagItem> &Statuses::of(CommercialDocumentKind kind) const
{
    return kind == CommercialDocumentKind::invoice ? invoiceStatuses : quoteStatuses;
}

// The name is wrapped in a temporary tag so that it goes through the same normalisation as a
// document's own tag; two separate versions could drift apart and break the comparisons.
QString normalizedName(const QString &name)
{
    return RecordLookups::documentStatusName(TagItem{QUuid(), name, TagColorOption::gray});
}

QString documentStatusName(const CommercialDocumentItem &document, const Statuses &statuses)
{
    return RecordLookups::documentStatusName(
        RecordLookups::documentStatusTag(document, statuses.quoteStatuses, statuses.invoiceStatuses));
}

// Empty covers two cases: no id, and an id absent from the list of this kind, such as that of a
// deleted tag. Callers can't tell them apart.
QString normalizedStatusName(const std::optional<QUuid> &statusID, CommercialDocumentKind kind, const Statuses &statuses)
{
    if (!statusID)
        return {};
    const std::optional<TagItem> tag = RecordLookups::storeItemByID(*statusID, statuses.of(kind));
    return tag ? normalizedName(tag->name) : QString();
}

QString normalizedDocumentStatusName(const CommercialDocumentItem &document, const Statuses &statuses)
{
    return normalizedStatusName(document.statusID, document.kind, statuses);
}

// `name` is compared as given, so it must already be normalised: "envoyé" finds a tag called "
// Envoyé ", while "Envoyé" would find nothing.
std::optional<TagItem> firstStatusNamed(const QList<TagItem> &statuses, const QString &name)
{
    for (const TagItem &tag : statuses) {
        if (normalizedName(tag.name) == name)
            return tag;
    }
    return std::nullopt;
}

bool isResolved(const QString &statusName)
{
    return RecordLookups::isResolvedDocumentStatus(statusName);
}

// The kind matters beyond "envoyé": "payé" on a quote and "validé" on an invoice both give false.
bool isSentOrSettled(CommercialDocumentKind kind, const QString &statusName)
{
    if (statusName == sent)
        return true;
    if (kind == CommercialDocumentKind::invoice)
        return statusName == paid;
    return statusName == accepted || statusName == validated;
}

namespace {
// Tab is a control character in Unicode, not a space separator, hence its own test. Line breaks
// are excluded for the same reason, while the no-break space is included.
bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// An empty text counts as blank, since `all_of` is true on an empty range. A text made of one line
// break does not.
bool isBlankWithoutLineBreaks(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), isSpaceOrTab);
}
} // namespace

Completeness completeness(const CommercialDocumentItem &document)
{
    Completeness result;
    result.hasClient = document.clientID.has_value();
    // An imported PDF is complete without a client; `hasClient` is still reported but has no
    // effect on the result.
    if (document.sourceKind == CommercialDocumentSourceKind::importedPDF) {
        result.hasContent = document.importedPDFURL.has_value();
        result.complete = result.hasContent;
    } else {
        // One titled service line is enough; lines of other kinds don't count, even with a title.
        result.hasContent = std::any_of(document.lines.cbegin(), document.lines.cend(), [](const CommercialDocumentLine &line) {
            return line.kind == CommercialDocumentLineKind::service && !isBlankWithoutLineBreaks(line.title);
        });
        result.complete = result.hasClient && result.hasContent;
    }
    return result;
}

bool isIncompleteDraft(const CommercialDocumentItem &document, const QString &statusName)
{
    return statusName == draft && !completeness(document).complete;
}

// The flags are taken as passed, not recomputed. With nothing missing the text would still
// announce a list, but an empty one, so call it for an incomplete document.
QString draftNotReadyMessage(const CommercialDocumentItem &document, bool hasClient, bool hasContent)
{
    QStringList missing;
    if (document.sourceKind == CommercialDocumentSourceKind::editor) {
        if (!hasClient)
            missing << QStringLiteral("• Sélectionner un client");
        if (!hasContent)
            missing << QStringLiteral("• Ajouter au moins une ligne avec un titre");
    } else if (!hasContent) {
        missing << QStringLiteral("• Importer un PDF dans le document");
    }
    const QString which =
        document.kind == CommercialDocumentKind::invoice ? QStringLiteral("cette facture") : QStringLiteral("ce devis");
    return QStringLiteral("Avant de pouvoir changer le statut de ") + which
        + QStringLiteral(" (envoyé, validé, payé…), vous devez compléter les éléments suivants :\n\n")
        + missing.join(QLatin1Char('\n'))
        + QStringLiteral("\n\nOuvrez la fiche en édition (« Modifier ») pour les renseigner.");
}

QList<TagItem> statusMenuEntries(const QString &currentName, CommercialDocumentKind kind, const Statuses &statuses,
                                 bool sentOrSettled, bool complete)
{
    QList<TagItem> entries;
    // Paid and refused are end states: the menu offers no way out of them.
    if (currentName == paid || currentName == refused)
        return entries;
    for (const TagItem &tag : statuses.of(kind)) {
        const QString name = normalizedName(tag.name);
        if (name == currentName)
            continue;
        // Once sent or settled, a document can't return to draft through the menu.
        if (name == draft && sentOrSettled)
            continue;
        if (currentName == validated && (name == sent || name == refused))
            continue;
        // An incomplete document can only be moved to draft. For an incomplete draft even that
        // entry is gone, being the current one, so the menu is empty.
        if (name == draft || sentOrSettled || complete)
            entries.append(tag);
    }
    return entries;
}

StatusChoice chooseStatus(const CommercialDocumentItem &document, const std::optional<QUuid> &statusID,
                          const Statuses &statuses)
{
    const QString newName = normalizedStatusName(statusID, document.kind, statuses);
    // Tested before the freeze question, so a draft invoice set to "payé" goes to the payment
    // sheet and not to the freeze card.
    if (newName == paid && document.kind == CommercialDocumentKind::invoice)
        return StatusChoice::openPaymentConfirmation;
    // An empty new name (status cleared or unknown id) asks nothing, in line with
    // `freezeDocumentSnapshot`, which takes no snapshot in that case.
    if (documentStatusName(document, statuses) == draft && newName != draft && !newName.isEmpty()
        && document.sourceKind == CommercialDocumentSourceKind::editor && !document.pdfSnapshot)
        return StatusChoice::askFreezeConfirmation;
    return StatusChoice::setNow;
}

QString freezeAlertTitle()
{
    return QStringLiteral("Figer définitivement ce document ?");
}

QString freezeAlertMessage(std::optional<CommercialDocumentKind> kind, const QString &number)
{
    // Without a kind the comparison is false, so the quote wording is used.
    const bool invoice = kind == CommercialDocumentKind::invoice;
    const QString a = invoice ? QStringLiteral("Cette facture") : QStringLiteral("Ce devis");
    const QString b = invoice ? QStringLiteral("la facture") : QStringLiteral("le devis");
    return a + QLatin1Char(' ') + number
        + QStringLiteral(" va passer hors du statut Brouillon. Le document ne sera plus modifiable après confirmation "
                         "de l'opération.\n\nMême si vous modifiez les informations bancaires, les paramètres "
                         "entreprise ou la fiche client plus tard, ")
        + b + QStringLiteral(" conservera ses valeurs d'origine. Cette action est irréversible.");
}

// A null document is accepted: the amount and the number are then left empty in the text.
QString depositAutoPaidAlertMessage(const CommercialDocumentItem *document)
{
    const QString amount =
        document ? FrenchFormat::euro(CommercialDocumentLine::linesDepositTotal(document->lines)) : QString();
    const QString number = document ? document->number : QString();
    return QStringLiteral("Un acompte de ") + amount + QStringLiteral(" a été ajouté à cette facture (") + number
        + QStringLiteral("). Le statut va automatiquement passer en « Payé » et le document ne sera plus modifiable "
                         "après confirmation.\n\nIl ne reste qu'à renseigner la date d'encaissement et le mode de "
                         "paiement reçu — le montant est verrouillé sur celui de l'acompte.\n\nD'autres paiements "
                         "pourront être ajoutés par la suite depuis la section « Règlement » de la fiche facture.");
}

bool proposesAutomaticPaid(const CommercialDocumentItem &document, const Statuses &statuses)
{
    if (document.kind != CommercialDocumentKind::invoice || documentStatusName(document, statuses) != draft)
        return false;
    if (!(CommercialDocumentLine::linesDepositTotal(document.lines) > 0))
        return false;
    // A recorded deposit payment stops the proposal, so saving the form again does not ask twice
    // for the same deposit.
    return std::none_of(document.encaissements.cbegin(), document.encaissements.cend(),
                        [](const Encaissement &payment) { return payment.isAcompte; });
}

std::optional<QUrl> effectiveInvoiceLogoURL(const AppDataStore &store)
{
    return store.preferences().invoiceLogoURL;
}

bool freezeDocumentSnapshot(AppDataStore &store, qsizetype position, const QDateTime &now)
{
    const QList<CommercialDocumentItem> &documents = store.documents();
    if (position < 0 || position >= documents.size())
        return false;
    const CommercialDocumentItem &document = documents.at(position);
    if (document.pdfSnapshot || document.sourceKind != CommercialDocumentSourceKind::editor)
        return false;
    // Reads the status already stored, so the new one must be written first. This variant gives an
    // empty name without a tag; `documentStatusName` would give "sans statut", which would pass
    // the draft test and freeze the document.
    const QString name = normalizedDocumentStatusName(document, Statuses::of(store));
    if (name.isEmpty() || name == draft)
        return false;
    DocumentSnapshot snapshot;
    snapshot.capturedAt = now;
    snapshot.companySettings = store.companySettings();
    // The client stays unset when the document has none or its id is no longer in the store.
    if (document.clientID)
        snapshot.client = RecordLookups::storeItemByID(*document.clientID, store.clients());
    snapshot.companyLogoURL = effectiveInvoiceLogoURL(store);
    // Everything is read from `document` before this edit, because it refers to the list as it was
    // read. The snapshot is moved out, so the lambda is good for one call.
    store.editDocuments([&](QList<CommercialDocumentItem> &list) { list[position].pdfSnapshot = std::move(snapshot); });
    return true;
}

namespace {
// The index holds only as long as the list is neither reordered nor shortened.
std::optional<qsizetype> positionOf(const QList<CommercialDocumentItem> &documents, const QUuid &id)
{
    for (qsizetype i = 0; i < documents.size(); ++i) {
        if (documents.at(i).id == id)
            return i;
    }
    return std::nullopt;
}
} // namespace

std::optional<qsizetype> setDocumentStatus(AppDataStore &store, const QUuid &documentID,
                                           const std::optional<QUuid> &statusID, const QDateTime &now)
{
    const std::optional<qsizetype> position = positionOf(store.documents(), documentID);
    if (!position)
        return std::nullopt;
    // The write must precede the freeze, which judges the stored status. Clearing the status
    // leaves an existing snapshot in place.
    store.editDocuments([&](QList<CommercialDocumentItem> &list) { list[*position].statusID = statusID; });
    // The result is ignored on purpose: taking no snapshot, as for an imported PDF, is no failure
    // of the status change.
    freezeDocumentSnapshot(store, *position, now);
    return position;
}

// A document without status is not a draft here and gets nothing, as does a draft when no tag is
// named "envoyé".
std::optional<QUuid> statusAfterEmail(const CommercialDocumentItem &document, const Statuses &statuses)
{
    if (documentStatusName(document, statuses) != draft)
        return std::nullopt;
    const std::optional<TagItem> tag = firstStatusNamed(statuses.of(document.kind), sent);
    if (!tag)
        return std::nullopt;
    return tag->id;
}

QList<CommercialDocumentItem> expiredQuotes(const QList<CommercialDocumentItem> &documents, const Statuses &statuses,
                                            QDate today)
{
    QList<CommercialDocumentItem> expired;
    for (const CommercialDocumentItem &document : documents) {
        if (document.kind != CommercialDocumentKind::quote || !document.validityDate)
            continue;
        // Days are compared in local time, and the validity day itself still counts as valid. At
        // UTC+1, a date stored as 9 March 23:00 UTC means 10 March, so the quote expires on 11
        // March.
        if (!(document.validityDate->toLocalTime().date() < today))
            continue;
        // Draft is among the resolved names, so a quote never sent is not reported.
        if (isResolved(documentStatusName(document, statuses)))
            continue;
        expired.append(document);
    }
    return expired;
}

ExpiredQuotesAlert expiredQuotesAlert(const QList<CommercialDocumentItem> &pending, const QList<TagItem> &quoteStatuses)
{
    ExpiredQuotesAlert alert;
    const qsizetype count = pending.size();
    if (count <= 1) {
        // The empty list shares this branch and needs the guard, as `first()` requires an element.
        alert.title = QStringLiteral("Devis ") + (pending.isEmpty() ? QString() : pending.first().number)
            + QStringLiteral(" expiré");
        alert.message = QStringLiteral(
            "Ce devis a dépassé sa date de validité sans changement de statut. Que souhaitez-vous faire ?");
        alert.offersAnswers = true;
    } else {
        alert.title = QString::number(count) + QStringLiteral(" devis expirés sans suite");
        alert.message =
            QString::number(count) + QStringLiteral(" devis ont dépassé leur date de validité sans changement de statut.");
    }
    for (const TagItem &tag : quoteStatuses) {
        const QString name = normalizedName(tag.name);
        if (!alert.refusedStatusID && name == refused)
            alert.refusedStatusID = tag.id;
        // Either name will do and list order decides: with "Accepté" before "Validé", the id of
        // "Accepté" is kept.
        if (!alert.acceptedStatusID && (name == validated || name == accepted))
            alert.acceptedStatusID = tag.id;
    }
    return alert;
}

bool ExpiredQuotesCheck::kindFilterChanged(std::optional<CommercialDocumentKind> newKind, QSet<QUuid> &statusFilter,
                                           const QList<CommercialDocumentItem> &documents, const Statuses &statuses,
                                           QDate today)
{
    statusFilter.remove(ListIds::noTag); // the entry of documents without status
    // The filter entry above is dropped on every change; only the search is limited to quotes and
    // to one run.
    if (newKind != CommercialDocumentKind::quote || hasChecked)
        return false;
    // Set before the search, so a first switch that finds nothing also uses up the check: a quote
    // expiring later in the session raises no card.
    hasChecked = true;
    QList<CommercialDocumentItem> found = expiredQuotes(documents, statuses, today);
    if (found.isEmpty())
        return false;
    pending = std::move(found);
    return true;
}

} // namespace DocumentStatus
