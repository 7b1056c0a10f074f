#pragma once

// The document form: the fields of the quote or invoice being written, the
// rules that act on them while the user types, the checks of "Créer le
// document" and "Enregistrer", and the writing of the form into the store.
//
//   DocumentForm form = DocumentForm::prepared(store.documents(), store.quoteStatuses());
//   form.setKind(CommercialDocumentKind::invoice, store.documents(), store.invoiceStatuses()); // wizard
//   ...
//   const DocumentFormSave result = createDocumentFromForm(store, form);
//   if (result.outcome == DocumentFormSave::Outcome::refused) showRequiredFieldAlert(*result.message);
//   else if (result.outcome == DocumentFormSave::Outcome::written) store.saveInBackground(...);
//   // when that save fails: removeCreatedDocument(store, result.documentID), then the error toast

#include "model/document_records.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

class AppDataStore;
struct ProjectItem;
struct TagItem;

struct DocumentForm
{
    std::optional<QUuid> editingDocumentID;
    CommercialDocumentKind kind = CommercialDocumentKind::quote;
    CommercialDocumentSourceKind sourceKind = CommercialDocumentSourceKind::editor;
    std::optional<QUuid> statusID;
    QString number;
    bool numberIsAuto = false;
    QDateTime issueDate;
    std::optional<QDateTime> validityDate;
    int dueDays = 0;
    std::optional<QUuid> clientID;
    QList<QUuid> projectIDs; // each once, at most three, in the order chosen
    std::optional<QUuid> linkedQuoteID;
    QString notes;
    QString paymentTerms;
    QList<CommercialDocumentLine> lines;
    std::optional<QUrl> importedPDFURL;
    QSet<qsizetype> expandedLineIndices;

    static constexpr int maxDueDays = 120;
    static constexpr qsizetype maxProjects = 3;

    // A new quote written in the editor: the first quote status, the next quote
    // number (proposed), issued now, one empty service line, open.
    static DocumentForm prepared(const QList<CommercialDocumentItem> &documents, const QList<TagItem> &quoteStatuses,
                                 const QDateTime &now = QDateTime::currentDateTimeUtc());
    // The form of a stored document; its number is the user's, one empty
    // service line when it has none, the first line open.
    static DocumentForm loaded(const CommercialDocumentItem &document);

    // The wizard's choice of kind: the first status of that kind and, while the
    // number is still the proposed one, the next number of that kind.
    void setKind(CommercialDocumentKind newKind, const QList<CommercialDocumentItem> &documents,
                 const QList<TagItem> &statusesOfKind);
    // The automatic-number button.
    void generateNumber(const QList<CommercialDocumentItem> &documents);
    // A change of the number field: a text other than the proposal makes the number the user's.
    void numberEdited(const QString &newNumber, const QList<CommercialDocumentItem> &documents);

    // The validity button of a quote: one calendar month after the issue day
    // (31 January gives the end of February), or none.
    void addDefaultValidityDate();
    void clearValidityDate();

    // Between 0 and 120 days.
    void setDueDays(int days);
    // "Paiement immédiat", or "Délai : 30 jours".
    QString dueDaysLabel() const;

    // The activities offered: all without a client, else the client's own.
    QList<ProjectItem> offeredProjects(const QList<ProjectItem> &projects) const;
    // At most three, each once, in the given order.
    void setProjectSelection(const QList<QUuid> &ids);
    // After a change of client: keeps the links to that client's activities
    // (all existing activities when the client was cleared).
    void restrictProjectsToClient(const std::optional<QUuid> &newClientID, const QList<ProjectItem> &projects);

    // Lines (see DocumentLines for the rules).
    void addLine(CommercialDocumentLineKind kind);
    void removeLine(qsizetype position);
    void toggleLineExpanded(qsizetype position);
    bool canAddDiscount() const;
    // An invoice without a deposit line.
    bool canAddDeposit() const;
    // A line can be removed while there are two or more.
    bool canRemoveLines() const;

    // The sheet's title: "Modifier le document", "Nouvelle facture" or "Nouveau devis".
    QString editorTitle() const;

    // The message of the "Champ obligatoire" alert that stops the save; nothing
    // when the form may be saved. Creating needs a number; an invoice with a
    // deposit line above 0 needs a client on both.
    std::optional<QString> creationError() const;
    std::optional<QString> updateError() const;

    // The document the form describes, with that identifier: what a creation
    // stores and what the live preview draws.
    CommercialDocumentItem makeDocument(const QUuid &id) const;
    // Writes the form into a stored document; payments, links to a quote,
    // snapshot and the other fields the form does not show stay.
    void apply(CommercialDocumentItem &document) const;
};

// The end of "Créer le document" or "Enregistrer".
struct DocumentFormSave
{
    enum class Outcome {
        written, // the store holds the document: save in the background
        refused, // `message` for the "Champ obligatoire" alert; nothing changed
        missing, // the edited document is gone: nothing changed, nothing to say
    };
    Outcome outcome = Outcome::missing;
    std::optional<QString> message;
    QUuid documentID;
    qsizetype position = -1; // where the document stands in the store's list
};

// Checks the form, inserts the new document first in the store's list, freezes
// its snapshot when its status is not a draft and links it to its activities.
DocumentFormSave createDocumentFromForm(AppDataStore &store, const DocumentForm &form,
                                        const QDateTime &now = QDateTime::currentDateTimeUtc());
// Checks the form, writes it into the edited document, freezes its snapshot,
// updates the activities' links and lets go of the imported PDF it replaced
// (removed once no record and no saved file refers to it).
DocumentFormSave updateDocumentFromForm(AppDataStore &store, const DocumentForm &form,
                                        const QDateTime &now = QDateTime::currentDateTimeUtc());

// Adds the document to the activities it names that were not in `previous`
// (as an invoice or a quote) and removes it from those of `previous` it no
// longer names. No save.
void syncDocumentProjectLinks(AppDataStore &store, const QUuid &documentID, const QList<QUuid> &previous);

// Takes a document just created (from the form, by conversion or by
// duplication) out again when its save failed, with its activities' links, so
// that a retry cannot leave a second copy. Returns whether it was there. No save.
bool removeCreatedDocument(AppDataStore &store, const QUuid &documentID);
