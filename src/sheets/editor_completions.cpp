/*
 * Holds the decisions that editors need around a save, each worked out from the store and the
 * values passed in. One function changes the store, by bringing the projects' link lists in line
 * with a document; the others just read and return an answer. Status names are compared in a
 * trimmed, lower-case form, so spacing and capitals do not matter.
 */
#include "editor_completions.h"

#include "components/record_lookups.h"
#include "store/app_data_store.h"

#include <QSet>

namespace EditorCompletions {

namespace {

// The pointer leads into the store's own list and holds until that list changes; null when no
// document has the identifier.
const CommercialDocumentItem *documentNamed(const AppDataStore &store, const QUuid &id)
{
    for (const CommercialDocumentItem &document : store.documents()) {
        if (document.id == id)
            return &document;
    }
    return nullptr;
}

QString normalized(const QString &text)
{
    return text.trimmed().toLower();
}

} // namespace

void syncDocumentProjectLinks(AppDataStore &store, const QUuid &documentID, const QList<QUuid> &previousProjectIDs)
{
    const CommercialDocumentItem *document = documentNamed(store, documentID);
    if (!document)
        return;
    const QSet<QUuid> current(document->linkedProjectIDs.cbegin(), document->linkedProjectIDs.cend());
    const QSet<QUuid> previous(previousProjectIDs.cbegin(), previousProjectIDs.cend());
    // Projects named both before and now need no work. With A and B before, B and C now, C is
    // added, A is removed and B is left as it is.
    const QSet<QUuid> added = current - previous;
    const QSet<QUuid> removed = previous - current;
    if (added.isEmpty() && removed.isEmpty())
        return;
    const bool isInvoice = document->kind == CommercialDocumentKind::invoice;
    store.editProjects([&](QList<ProjectItem> &projects) {
        for (ProjectItem &project : projects) {
            if (added.contains(project.id)) {
                QList<QUuid> &links = isInvoice ? project.linkedInvoiceIDs : project.linkedQuoteIDs;
                // The link may already be there, and a second one would list the document twice.
                if (!links.contains(documentID))
                    links.append(documentID);
            } else if (removed.contains(project.id)) {
                // Removal clears both lists, whatever the document's kind, so no link is left in
                // the other one.
                project.linkedInvoiceIDs.removeAll(documentID);
                project.linkedQuoteIDs.removeAll(documentID);
            }
        }
    });
}

std::optional<CommercialDocumentItem> depositAutoPayCandidate(const AppDataStore &store, const QUuid &documentID)
{
    const CommercialDocumentItem *document = documentNamed(store, documentID);
    if (!document || document->kind != CommercialDocumentKind::invoice)
        return std::nullopt;
    const std::optional<TagItem> status
        = RecordLookups::documentStatusTag(*document, store.quoteStatuses(), store.invoiceStatuses());
    if (RecordLookups::documentStatusName(status) != QLatin1String("brouillon"))
        return std::nullopt;
    if (!(CommercialDocumentLine::linesDepositTotal(document->lines) > 0))
        return std::nullopt;
    // A single deposit payment is enough to withdraw the offer; payments of other sorts do not
    // count.
    for (const Encaissement &payment : document->encaissements) {
        if (payment.isAcompte)
            return std::nullopt;
    }
    // Returns a copy, which stays valid when the store's documents change afterwards.
    return *document;
}

QString normalizedStatusName(const AppDataStore &store, const std::optional<QUuid> &statusID,
                             CommercialDocumentKind kind)
{
    if (!statusID)
        return QString();
    // Quotes and invoices have separate status lists, so an identifier from the other kind's list
    // gives an empty name.
    const QList<TagItem> &statuses
        = kind == CommercialDocumentKind::invoice ? store.invoiceStatuses() : store.quoteStatuses();
    for (const TagItem &status : statuses) {
        if (status.id == *statusID)
            return normalized(status.name);
    }
    return QString();
}

QString normalizedDocumentStatusName(const AppDataStore &store, const CommercialDocumentItem &document)
{
    return normalizedStatusName(store, document.statusID, document.kind);
}

std::optional<QUrl> effectiveInvoiceLogoURL(const std::optional<QUrl> &draftURL, bool clearedInDraft,
                                            const AppPreferences &preferences)
{
    // Tested first: a logo cleared in the draft wins even over an address still held there, and
    // the saved logo does not come back.
    if (clearedInDraft)
        return std::nullopt;
    if (draftURL)
        return draftURL;
    return preferences.invoiceLogoURL;
}

} // namespace EditorCompletions
