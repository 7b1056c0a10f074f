#pragma once

// Decisions shared by the editors around their saves: the links between a
// document and its projects, the offer to mark a deposit invoice paid, the
// normalised status name of a document and the invoice logo in force.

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

} // namespace EditorCompletions
