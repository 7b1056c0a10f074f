/*
 * Fills a form from defaults or from a stored document, applies the field rules while it is
 * edited, then checks it and writes it into the store's lists. Creation and update both go through
 * apply(), so a new document and a modified one follow the same rules. Each puts the document in
 * the store first, then freezes its snapshot by position and brings the activities' lists in line
 * by identifier, because both steps work on the stored document. Writing to disk is left to the
 * caller, and removeCreatedDocument() undoes a creation whose save failed.
 */
#include "documents/document_form.h"

#include "documents/document_lines.h"
#include "documents/document_numbering.h"
#include "documents/document_status.h"
#include "model/project_records.h"
#include "store/app_data_store.h"

#include <algorithm>
#include <limits>

DocumentForm DocumentForm::prepared(const QList<CommercialDocumentItem> &documents, const QList<TagItem> &quoteStatuses,
                                    const QDateTime &now)
{
    DocumentForm form;
    form.kind = CommercialDocumentKind::quote;
    form.sourceKind = CommercialDocumentSourceKind::editor;
    // Without any quote status the form keeps an empty statusID instead of failing.
    if (!quoteStatuses.isEmpty())
        form.statusID = quoteStatuses.first().id;
    form.number = DocumentNumbering::nextQuoteNumber(documents);
    // Marks the number as a proposal, which lets setKind() replace it when the kind changes.
    form.numberIsAuto = true;
    form.issueDate = now;
    form.lines = {DocumentLines::newLine(CommercialDocumentLineKind::service)};
    form.expandedLineIndices = {0};
    return form;
}

DocumentForm DocumentForm::loaded(const CommercialDocumentItem &document)
{
    DocumentForm form;
    form.editingDocumentID = document.id;
    form.linkedQuoteID = document.linkedQuoteID;
    form.kind = document.kind;
    form.sourceKind = document.sourceKind;
    form.statusID = document.statusID;
    form.number = document.number;
    // A stored number is never treated as a proposal, so setKind() leaves it alone until
    // generateNumber() is called.
    form.numberIsAuto = false;
    form.issueDate = document.issueDate;
    form.validityDate = document.validityDate;
    // The stored count is a qint64 and the form's an int, so it is clamped to the int range rather
    // than wrapped. The 120-day limit is not applied here: a stored 200 stays 200 until
    // setDueDays() is called.
    form.dueDays = int(qBound(qint64(std::numeric_limits<int>::min()), document.dueDays, qint64(std::numeric_limits<int>::max())));
    form.clientID = document.clientID;
    // Repeated identifiers are dropped and the first occurrence keeps its place, so the stored
    // order survives.
    for (const QUuid &id : document.linkedProjectIDs) {
        if (!form.projectIDs.contains(id))
            form.projectIDs.append(id);
    }
    form.notes = document.notes;
    form.paymentTerms = document.paymentTerms;
    form.lines = document.lines;
    // The editor needs at least one line to show, and canRemoveLines() keeps that last one from
    // being removed.
    if (form.lines.isEmpty())
        form.lines = {DocumentLines::newLine(CommercialDocumentLineKind::service)};
    form.importedPDFURL = document.importedPDFURL;
    form.expandedLineIndices = {0};
    return form;
}

void DocumentForm::setKind(CommercialDocumentKind newKind, const QList<CommercialDocumentItem> &documents,
                           const QList<TagItem> &statusesOfKind)
{
    kind = newKind;
    // The previous status belongs to the other kind's list, so it is replaced even when the new
    // list is empty, which leaves no status.
    statusID = statusesOfKind.isEmpty() ? std::nullopt : std::optional<QUuid>(statusesOfKind.first().id);
    if (numberIsAuto)
        number = DocumentNumbering::nextDocumentNumber(documents, kind);
}

void DocumentForm::generateNumber(const QList<CommercialDocumentItem> &documents)
{
    number = DocumentNumbering::nextDocumentNumber(documents, kind);
    numberIsAuto = true;
}

void DocumentForm::numberEdited(const QString &newNumber, const QList<CommercialDocumentItem> &documents)
{
    // The text is kept as typed, spaces included. Typing the proposal again does not turn
    // numberIsAuto back on once it is off; only generateNumber() does.
    number = newNumber;
    if (newNumber != DocumentNumbering::nextDocumentNumber(documents, kind))
        numberIsAuto = false;
}

void DocumentForm::addDefaultValidityDate()
{
    // The month is added in local time so that it follows the day the user sees. At UTC+1, an
    // issue date of 30 January 23:30 UTC is 31 January 00:30 locally; it gives 28 February 00:30
    // in a common year, stored as 27 February 23:30 UTC. Adding the month in UTC would land on 1
    // March locally.
    const QDateTime local = issueDate.toLocalTime();
    const QDateTime later = local.addMonths(1);
    if (later.isValid())
        validityDate = later.toUTC();
    else
        validityDate.reset();
}

void DocumentForm::clearValidityDate()
{
    validityDate.reset();
}

void DocumentForm::setDueDays(int days)
{
    // Out-of-range values are pulled to the nearest bound: -5 gives 0 and 150 gives 120.
    dueDays = qBound(0, days, maxDueDays);
}

QString DocumentForm::dueDaysLabel() const
{
    if (dueDays == 0)
        return QStringLiteral("Paiement immédiat");
    return QStringLiteral("Délai : %1 jours").arg(dueDays);
}

QList<ProjectItem> DocumentForm::offeredProjects(const QList<ProjectItem> &projects) const
{
    if (!clientID)
        return projects;
    QList<ProjectItem> offered;
    for (const ProjectItem &project : projects) {
        if (project.linkedClientID == clientID)
            offered.append(project);
    }
    return offered;
}

void DocumentForm::setProjectSelection(const QList<QUuid> &ids)
{
    projectIDs.clear();
    for (const QUuid &id : ids) {
        // Only identifiers actually kept count towards the limit: A, A, B, C, D gives A, B, C.
        if (projectIDs.size() == maxProjects)
            break;
        if (!projectIDs.contains(id))
            projectIDs.append(id);
    }
}

void DocumentForm::restrictProjectsToClient(const std::optional<QUuid> &newClientID, const QList<ProjectItem> &projects)
{
    // Built from the existing activities, so a link to a deleted activity is dropped too, even
    // when no client is chosen. The form's clientID is not changed here; the caller sets it.
    QSet<QUuid> allowed;
    for (const ProjectItem &project : projects) {
        if (!newClientID || project.linkedClientID == newClientID)
            allowed.insert(project.id);
    }
    projectIDs.removeIf([&allowed](const QUuid &id) { return !allowed.contains(id); });
}

void DocumentForm::addLine(CommercialDocumentLineKind lineKind)
{
    DocumentLines::addLine(lines, expandedLineIndices, lineKind);
}

void DocumentForm::removeLine(qsizetype position)
{
    if (!canRemoveLines())
        return;
    DocumentLines::removeLine(lines, expandedLineIndices, position);
}

void DocumentForm::toggleLineExpanded(qsizetype position)
{
    DocumentLines::toggleLineExpanded(expandedLineIndices, position);
}

bool DocumentForm::canAddDiscount() const
{
    return DocumentLines::hasServiceLine(lines);
}

bool DocumentForm::canAddDeposit() const
{
    return kind == CommercialDocumentKind::invoice && !DocumentLines::hasDepositLine(lines);
}

bool DocumentForm::canRemoveLines() const
{
    return lines.size() >= 2;
}

QString DocumentForm::editorTitle() const
{
    if (editingDocumentID)
        return QStringLiteral("Modifier le document");
    return kind == CommercialDocumentKind::invoice ? QStringLiteral("Nouvelle facture") : QStringLiteral("Nouveau devis");
}

namespace {

// True for an invoice without a client that has a deposit line above 0. A deposit line still at 0
// does not block the save.
bool depositNeedsClient(const DocumentForm &form)
{
    if (form.kind != CommercialDocumentKind::invoice || form.clientID)
        return false;
    return std::any_of(form.lines.cbegin(), form.lines.cend(), [](const CommercialDocumentLine &line) {
        return line.kind == CommercialDocumentLineKind::deposit && line.priceTTC > 0;
    });
}

} // namespace

std::optional<QString> DocumentForm::creationError() const
{
    // The number is checked first, so a form lacking both number and client reports the number. A
    // number made only of spaces counts as empty.
    if (number.trimmed().isEmpty())
        return QStringLiteral("Le numéro du document est obligatoire pour créer une facture ou un devis.");
    if (depositNeedsClient(*this))
        return QStringLiteral("Un client doit être sélectionné avant de créer une facture avec acompte.");
    return std::nullopt;
}

std::optional<QString> DocumentForm::updateError() const
{
    if (depositNeedsClient(*this))
        return QStringLiteral("Un client doit être sélectionné avant d'enregistrer une facture avec acompte.");
    return std::nullopt;
}

// Fields that apply() does not write keep the defaults of a new CommercialDocumentItem.
CommercialDocumentItem DocumentForm::makeDocument(const QUuid &id) const
{
    CommercialDocumentItem document;
    document.id = id;
    apply(document);
    return document;
}

void DocumentForm::apply(CommercialDocumentItem &document) const
{
    const bool imported = sourceKind == CommercialDocumentSourceKind::importedPDF;
    document.kind = kind;
    document.sourceKind = sourceKind;
    document.statusID = statusID;
    document.number = number;
    document.issueDate = issueDate;
    // An invoice carries no validity date, but the form keeps its own, so switching back to a
    // quote brings it back.
    document.validityDate = kind == CommercialDocumentKind::invoice ? std::nullopt : validityDate;
    // An imported PDF is stored with no delay and, below, no payment terms, whatever the form
    // still holds.
    document.dueDays = imported ? 0 : dueDays;
    document.clientID = clientID;
    document.linkedProjectIDs = projectIDs;
    document.notes = notes;
    document.paymentTerms = imported ? QString() : paymentTerms;
    document.lines = lines;
    document.importedPDFURL = importedPDFURL;
}

DocumentFormSave createDocumentFromForm(AppDataStore &store, const DocumentForm &form, const QDateTime &now)
{
    DocumentFormSave result;
    // The assignment is intended: it keeps the message for the caller and tests whether there is
    // one.
    if ((result.message = form.creationError())) {
        result.outcome = DocumentFormSave::Outcome::refused;
        return result;
    }
    const CommercialDocumentItem document = form.makeDocument(QUuid::createUuid());
    store.editDocuments([&](QList<CommercialDocumentItem> &documents) { documents.prepend(document); });
    // Position 0 is where the document was just prepended, so no other insertion may come between
    // the two steps.
    DocumentStatus::freezeDocumentSnapshot(store, 0, now);
    // With no previous activities, every activity the document names counts as newly linked.
    syncDocumentProjectLinks(store, document.id, {});
    result.outcome = DocumentFormSave::Outcome::written;
    result.documentID = document.id;
    result.position = 0;
    return result;
}

DocumentFormSave updateDocumentFromForm(AppDataStore &store, const DocumentForm &form, const QDateTime &now)
{
    DocumentFormSave result;
    if ((result.message = form.updateError())) {
        result.outcome = DocumentFormSave::Outcome::refused;
        return result;
    }
    // Nothing to update without an edited document: the outcome stays at its default, missing, as
    // it does below when the identifier is no longer in the store.
    if (!form.editingDocumentID)
        return result;
    qsizetype position = -1;
    const QList<CommercialDocumentItem> &documents = store.documents();
    for (qsizetype i = 0; i < documents.size(); ++i) {
        if (documents.at(i).id == *form.editingDocumentID) {
            position = i;
            break;
        }
    }
    if (position < 0)
        return result;
    // Both values are copied before the edit, since apply() overwrites them and the steps after it
    // compare old with new.
    const std::optional<QUrl> previousPDF = documents.at(position).importedPDFURL;
    const QList<QUuid> previousProjects = documents.at(position).linkedProjectIDs;
    store.editDocuments([&](QList<CommercialDocumentItem> &list) { form.apply(list[position]); });
    DocumentStatus::freezeDocumentSnapshot(store, position, now);
    syncDocumentProjectLinks(store, *form.editingDocumentID, previousProjects);
    // The old PDF goes once a save without it is written: a failed one puts it back.
    if (previousPDF != form.importedPDFURL)
        store.deleteUnusedMediaFilesOnceSaved({previousPDF});
    result.outcome = DocumentFormSave::Outcome::written;
    result.documentID = *form.editingDocumentID;
    result.position = position;
    return result;
}

// Compares the stored document's activities with the previous ones, so it must run after the
// document is written. With previous A, B and now B, C, activity C gains the document, A loses it
// and B is left untouched. An unknown identifier changes nothing.
void syncDocumentProjectLinks(AppDataStore &store, const QUuid &documentID, const QList<QUuid> &previous)
{
    const CommercialDocumentItem *document = nullptr;
    for (const CommercialDocumentItem &candidate : store.documents()) {
        if (candidate.id == documentID) {
            document = &candidate;
            break;
        }
    }
    if (!document)
        return;
    const QList<QUuid> linked = document->linkedProjectIDs;
    const bool invoice = document->kind == CommercialDocumentKind::invoice;
    bool changed = false;
    // The changes are made on a copy, handed back to the store only when a list really changed.
    QList<ProjectItem> projects = store.projects();
    for (ProjectItem &project : projects) {
        if (linked.contains(project.id) && !previous.contains(project.id)) {
            QList<QUuid> &ids = invoice ? project.linkedInvoiceIDs : project.linkedQuoteIDs;
            if (!ids.contains(documentID)) {
                ids.append(documentID);
                changed = true;
            }
        } else if (previous.contains(project.id) && !linked.contains(project.id)) {
            // Removed from both lists whatever the document's present kind. The |= operator does
            // not short-circuit, so the second removal runs even when the first found something.
            changed |= project.linkedInvoiceIDs.removeAll(documentID) > 0;
            changed |= project.linkedQuoteIDs.removeAll(documentID) > 0;
        }
    }
    if (changed)
        store.setProjects(projects);
}

bool removeCreatedDocument(AppDataStore &store, const QUuid &documentID)
{
    const QList<CommercialDocumentItem> &documents = store.documents();
    const auto found = std::find_if(documents.cbegin(), documents.cend(),
                                    [&](const CommercialDocumentItem &document) { return document.id == documentID; });
    // Returning here leaves the activities as they are when the document is not in the store, so a
    // second call is harmless and returns false.
    if (found == documents.cend())
        return false;
    // Every activity lets go of it, whichever lists named it.
    bool projectsChanged = false;
    QList<ProjectItem> projects = store.projects();
    for (ProjectItem &project : projects) {
        projectsChanged |= project.linkedInvoiceIDs.removeAll(documentID) > 0;
        projectsChanged |= project.linkedQuoteIDs.removeAll(documentID) > 0;
    }
    if (projectsChanged)
        store.setProjects(projects);
    store.editDocuments([&](QList<CommercialDocumentItem> &list) {
        list.removeIf([&](const CommercialDocumentItem &document) { return document.id == documentID; });
    });
    return true;
}
