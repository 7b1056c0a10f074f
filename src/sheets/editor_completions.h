#pragma once

// Decisions shared by the editors around their saves: the links between a
// document and its projects, the offer to mark a deposit invoice paid, the
// normalised status name of a document, the invoice logo in force, the photo
// a project takes from its form, and the project status menu.

#include "model/document_records.h"
#include "model/project_records.h"
#include "model/tag_client_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

class AppDataStore;
struct AppPreferences;

namespace EditorCompletions {

// Keeps each project's invoice and quote lists in step with the projects the
// document now names, compared with those it named before. Changes the store's
// projects in place (one change) and saves nothing. Nothing when no document
// has the identifier.
void syncDocumentProjectLinks(AppDataStore &store, const QUuid &documentID, const QList<QUuid> &previousProjectIDs);

// The document to offer "Passage automatique en Payé" for: a draft invoice with
// deposit lines and no deposit payment yet.
std::optional<CommercialDocumentItem> depositAutoPayCandidate(const AppDataStore &store, const QUuid &documentID);

// The name of a status among those of the document kind, trimmed and
// lower-cased; empty without a status or when the status is gone.
QString normalizedStatusName(const AppDataStore &store, const std::optional<QUuid> &statusID,
                             CommercialDocumentKind kind);
QString normalizedDocumentStatusName(const AppDataStore &store, const CommercialDocumentItem &document);

// The invoice logo in force: none when the settings draft cleared it, else the
// draft's, else the saved one.
std::optional<QUrl> effectiveInvoiceLogoURL(const std::optional<QUrl> &draftURL, bool clearedInDraft,
                                            const AppPreferences &preferences);

// What the project form holds about the picture.
struct ProjectFormPhoto
{
    bool explicitlyCleared = false;
    std::optional<QUrl> photoURL;
    std::optional<QString> iconName;
    QString type;
    std::optional<QUuid> linkedClientID;
};
// The photo a project created or updated from its form keeps.
std::optional<QUrl> resolvedProjectFormPhotoURL(const ProjectFormPhoto &form, const QList<ClientItem> &clients);

// The status options offered for a project: every option but its own status.
QStringList projectStatusMenuOptions(const QStringList &options, const ProjectItem &project);

// What choosing a status option for a project leads to.
struct StatusOptionOutcome
{
    enum class Action {
        none,                // the project is gone: nothing changed
        confirmCancel,       // ask before cancelling `project`
        openFinishSheet,     // open the finish sheet for `project` with the values below
        confirmReactivation, // ask before reactivating; `project` is the record as it would become
        changed,             // `project` is the record now stored; the caller saves it
    };
    Action action = Action::none;
    ProjectItem project;
    bool hasEndDate = false;
    QDateTime endDate;
    ProjectCompletionState completionState = ProjectCompletionState::delivered;
};
// Applies a status option chosen in the menu. A cancelled project is not
// changed before the user confirms its reactivation: the outcome carries the
// record as it would be, for applyPendingStatus once confirmed.
StatusOptionOutcome applyProjectStatusOption(AppDataStore &store, const QString &option, const ProjectItem &project,
                                             const QDateTime &now);
// Writes the status, end date and completion state of `pending` into the
// stored project with its identifier. False when that project is gone.
bool applyPendingStatus(AppDataStore &store, const ProjectItem &pending);

} // namespace EditorCompletions
