#include "editor_completions.h"

#include "components/record_lookups.h"
#include "store/app_data_store.h"

#include <QSet>

namespace EditorCompletions {

namespace {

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
    const QSet<QUuid> added = current - previous;
    const QSet<QUuid> removed = previous - current;
    if (added.isEmpty() && removed.isEmpty())
        return;
    const bool isInvoice = document->kind == CommercialDocumentKind::invoice;
    store.editProjects([&](QList<ProjectItem> &projects) {
        for (ProjectItem &project : projects) {
            if (added.contains(project.id)) {
                QList<QUuid> &links = isInvoice ? project.linkedInvoiceIDs : project.linkedQuoteIDs;
                if (!links.contains(documentID))
                    links.append(documentID);
            } else if (removed.contains(project.id)) {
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
    for (const Encaissement &payment : document->encaissements) {
        if (payment.isAcompte)
            return std::nullopt;
    }
    return *document;
}

QString normalizedStatusName(const AppDataStore &store, const std::optional<QUuid> &statusID,
                             CommercialDocumentKind kind)
{
    if (!statusID)
        return QString();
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
    if (clearedInDraft)
        return std::nullopt;
    if (draftURL)
        return draftURL;
    return preferences.invoiceLogoURL;
}

std::optional<QUrl> resolvedProjectFormPhotoURL(const ProjectFormPhoto &form, const QList<ClientItem> &clients)
{
    if (form.explicitlyCleared)
        return std::nullopt;
    if (form.photoURL)
        return form.photoURL;
    if (form.iconName)
        return std::nullopt;
    if (form.type == QLatin1String("Personnel"))
        return std::nullopt;
    if (form.linkedClientID) {
        if (const std::optional<ClientItem> client = RecordLookups::storeItemByID(*form.linkedClientID, clients))
            return client->photoURL;
    }
    return std::nullopt;
}

QStringList projectStatusMenuOptions(const QStringList &options, const ProjectItem &project)
{
    QStringList offered;
    for (const QString &option : options) {
        if (option != project.status)
            offered.append(option);
    }
    return offered;
}

StatusOptionOutcome applyProjectStatusOption(AppDataStore &store, const QString &option, const ProjectItem &project,
                                             const QDateTime &now)
{
    StatusOptionOutcome outcome;
    const QString key = normalized(option);
    const bool cancel = key == QStringLiteral("annulé");
    const bool finish = key == QStringLiteral("terminé");

    if (cancel && !project.isCancelled) {
        outcome.action = StatusOptionOutcome::Action::confirmCancel;
        outcome.project = project;
        return outcome;
    }
    if (finish && project.status != QStringLiteral("Terminé")) {
        outcome.action = StatusOptionOutcome::Action::openFinishSheet;
        outcome.project = project;
        outcome.hasEndDate = project.endDate.has_value();
        outcome.endDate = project.endDate.value_or(now);
        outcome.completionState = project.completionState.value_or(ProjectCompletionState::delivered);
        return outcome;
    }

    const std::optional<ProjectItem> stored = RecordLookups::storeItemByID(project.id, store.projects());
    if (!stored)
        return outcome;
    ProjectItem changed = *stored;
    changed.status = option;
    if (project.status == QStringLiteral("Terminé") && !finish) {
        changed.endDate.reset();
        changed.completionState.reset();
    }
    if (project.isCancelled && !cancel) {
        // Nothing is written before the user has confirmed the reactivation.
        outcome.action = StatusOptionOutcome::Action::confirmReactivation;
        outcome.project = changed;
        return outcome;
    }
    applyPendingStatus(store, changed);
    outcome.action = StatusOptionOutcome::Action::changed;
    outcome.project = RecordLookups::storeItemByID(project.id, store.projects()).value_or(changed);
    return outcome;
}

bool applyPendingStatus(AppDataStore &store, const ProjectItem &pending)
{
    bool found = false;
    for (const ProjectItem &project : store.projects()) {
        if (project.id == pending.id) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    store.editProjects([&](QList<ProjectItem> &projects) {
        for (ProjectItem &project : projects) {
            if (project.id == pending.id) {
                project.status = pending.status;
                project.endDate = pending.endDate;
                project.completionState = pending.completionState;
                break;
            }
        }
    });
    return true;
}

} // namespace EditorCompletions
