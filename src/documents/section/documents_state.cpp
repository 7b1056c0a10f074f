/*
 * Holds the selected document and open section of the documents screen, and carries out what its
 * cards, panel and menus ask for. Requests arrive with text identifiers, which are turned into
 * UUIDs and looked up again in the store, so a request about a record that is gone mostly ends
 * quietly. Changes go through the store or its helper functions, are then saved, and often end by
 * selecting the document concerned. Store signals raise a revision and mark the cached list data
 * stale, and the next read rebuilds it. Alerts, file panels and the mail composer answer later, so
 * their callbacks keep identifiers and a guarded pointer instead of relying on this object still
 * being there.
 */
#include "documents/section/documents_state.h"

#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/french_format.h"
#include "components/record_lookups.h"
#include "components/unsaved_changes.h"
#include "documents/document_actions.h"
#include "documents/document_form.h"
#include "documents/document_payments.h"
#include "documents/document_status.h"
#include "documents/page/document_email.h"
#include "documents/page/document_page.h"
#include "documents/page/document_pdf.h"
#include "documents/section/document_detail.h"
#include "documents/section/document_mailer.h"
#include "documents/section/documents_view.h"
#include "lists/list_data.h"
#include "lists/lists_state.h"
#include "model/record_ids.h"
#include "platform/media_access.h"
#include "platform/symbols.h"
#include "section/file_panels.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"

#include <QColor>
#include <QFileInfo>
#include <QPointer>

namespace {

// Text that is not a UUID gives the null QUuid instead of an error, and surrounding spaces are
// tolerated. Callers therefore pass the result straight to a lookup.
QUuid uuidFrom(const QString &text)
{
    return QUuid::fromString(text.trimmed());
}

// Shared by the panels that pick a PDF and by the save panel of a generated one, which also takes
// the missing suffix from it.
const QStringList pdfFilters{QStringLiteral("Document PDF (*.pdf)")};

} // namespace

DocumentsState::DocumentsState(AppDataStore *store, SectionServices *services, QObject *parent)
    : SectionState(store, services, {QStringLiteral("documents")}, parent)
    , m_data(std::make_unique<ListData>())
    , m_expired(std::make_unique<DocumentStatus::ExpiredQuotesCheck>())
{
    // The selection is described by callbacks in this order: whether there is one, how to clear
    // it, how to edit it and how to download it. Each callback reads the selected identifier when
    // it runs, so it follows later selections.
    addSelection({RecordSelection::document, [this] { return !selectedDocumentID().isEmpty(); },
                  [this] { select(std::nullopt); }, [this] { editDocument(selectedDocumentID()); },
                  [this] { downloadPDF(selectedDocumentID()); }});
    addCreationForm({}, [this] { openNewDocumentForm(); });
    setSettingsSheet({},
                     [this] {
                         if (SheetsState *sheets = this->services()->sheets())
                             sheets->chain()->open(QStringLiteral("documentSettings"));
                     },
                     SettingsButton::WhileNothingSelected);

    // The services may have no sheets, here and in every method below. Without them these handlers
    // are not registered and the actions that need a sheet do nothing.
    if (SheetsState *sheets = services->sheets()) {
        sheets->setSelectionHandlers(SheetsState::RecordKind::document,
                                     {[this](const QUuid &id, bool) { select(id); },
                                      [this](const QUuid &id) {
                                          // An identifier other than the selected one is ignored,
                                          // so an event about another document leaves the open
                                          // panel alone.
                                          if (uuidFrom(selectedDocumentID()) == id)
                                              select(std::nullopt);
                                      },
                                      [this]() -> std::optional<QUuid> {
                                          // The selection is kept as text, where empty means none.
                                          // It parses to the null UUID, which must become nullopt
                                          // here so that it is not taken for a real record.
                                          const QUuid id = uuidFrom(selectedDocumentID());
                                          return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
                                      }});
        // Lets the sheets trigger the question about moving an invoice to paid, which this class
        // asks and answers in proposeAutomaticPaid.
        sheets->setDepositAutoPayHandler([this](const QUuid &id) { proposeAutomaticPaid(id); });
    }

    // What the cards and the panel read.
    for (auto signal : {&AppDataStore::documentsChanged, &AppDataStore::clientsChanged, &AppDataStore::projectsChanged,
                        &AppDataStore::servicesChanged, &AppDataStore::quoteStatusesChanged,
                        &AppDataStore::invoiceStatusesChanged, &AppDataStore::preferencesChanged,
                        &AppDataStore::companySettingsChanged, &AppDataStore::customCalendarEventsChanged})
        connect(store, signal, this, &DocumentsState::bump);
    // A session reset drops both the selected document and the open accordion section, so neither
    // carries over to what is shown next.
    connect(services, &SectionServices::sessionFieldsReset, this, [this] {
        select(std::nullopt);
        setOpenDocumentSection(QString());
    });
}

DocumentsState::~DocumentsState() = default;

QUrl DocumentsState::pageSource() const
{
    return QUrl(QStringLiteral("qrc:/VelbraZevi/documents/section/qml/DocumentsListPage.qml"));
}

// Connected to the store signals above. It only marks the cache, so several signals in a row cost
// one rebuild at the next read. The flag is set before the revision moves because whoever reacts
// to the new revision may call listData at once and must not get the old lists.
void DocumentsState::bump()
{
    m_dataStale = true;
    setRevision(revision() + 1);
}

// Rebuilds the lists only when a store change has been signalled since the last read, which is how
// a const method comes to refresh the cache. The returned reference points to one shared object
// that is refilled in place, so do not hold it across a change of the store.
const ListData &DocumentsState::listData() const
{
    if (m_dataStale) {
        m_data->readFrom(*store());
        m_dataStale = false;
    }
    return *m_data;
}

// Returns a copy of the record. Changing that copy does not change the store: edits go through
// editDocuments or through a helper that receives the store.
std::optional<CommercialDocumentItem> DocumentsState::document(const QUuid &documentID) const
{
    return RecordLookups::storeItemByID(documentID, store()->documents());
}

std::optional<CommercialDocumentItem> DocumentsState::document(const QString &documentID) const
{
    return document(uuidFrom(documentID));
}

// The one place where the selection is written. Choosing the document already selected returns
// early, so selectionChanged is emitted only when the selection really moves; clearing it passes
// nullopt, which is stored as empty text.
void DocumentsState::select(const std::optional<QUuid> &documentID)
{
    const QString text = documentID ? idText(*documentID) : QString();
    if (text == selectedDocumentID())
        return;
    setSelectedDocumentIDValue(text);
    Q_EMIT selectionChanged();
}

// List and panel ---------------------------------------------------------------------------------

DocumentCardValue DocumentsState::card(const QString &documentID) const
{
    const auto found = document(documentID);
    // today() is passed instead of leaving the default argument, so cards, panel, reminders and
    // the expired quotes check take the date from the same source.
    return found ? DocumentDetail::card(*store(), listData(), *found, today()) : DocumentCardValue();
}

DocumentDetailValue DocumentsState::detail(const QString &projectsTitle) const
{
    // With nothing selected, or a selected document that has left the store, the panel gets a
    // default value whose identifier is empty.
    const auto found = document(selectedDocumentID());
    if (!found)
        return {};
    return DocumentDetail::detail(*store(), listData(), *found,
                                 projectsTitle.isEmpty() ? QStringLiteral("Activités") : projectsTitle, today());
}

void DocumentsState::selectDocument(const QString &documentID)
{
    // The identifier is checked against the store first: an unknown one clears the selection
    // instead of leaving a dangling one.
    const auto found = document(documentID);
    select(found ? std::optional<QUuid>(found->id) : std::nullopt);
}

void DocumentsState::closeDocumentDetail()
{
    select(std::nullopt);
}

void DocumentsState::toggleSection(const QString &key)
{
    // At most one section is open. With "payments" open, toggling "payments" stores an empty key
    // and closes it, while toggling "lines" replaces the key and so closes "payments" as well.
    setOpenDocumentSection(openDocumentSection() == key ? QString() : key);
}

bool DocumentsState::hasNoDocument() const
{
    return store()->documents().isEmpty();
}

void DocumentsState::openNewDocumentForm()
{
    if (SheetsState *sheets = services()->sheets())
        sheets->chain()->open(QStringLiteral("documentForm"), false, QVariantMap());
}

void DocumentsState::editDocument(const QString &documentID)
{
    const auto found = document(documentID);
    SheetsState *sheets = services()->sheets();
    if (!found || !sheets)
        return;
    // The form receives the identifier and not the record, so it has to read the document itself.
    sheets->chain()->open(QStringLiteral("documentForm"), true,
                          QVariantMap{{QStringLiteral("documentID"), idText(found->id)}});
}

// Status --------------------------------------------------------------------------------------------

void DocumentsState::chooseStatus(const QString &documentID, const QString &statusID)
{
    const auto found = document(documentID);
    if (!found)
        return;
    // An empty or malformed status text becomes the null UUID here and is still passed on, which
    // leaves the decision to DocumentStatus.
    const QUuid status = uuidFrom(statusID);
    const DocumentStatus::Statuses statuses = DocumentStatus::Statuses::of(*store());
    // DocumentStatus only decides how the change is to happen and nothing has been written at this
    // point. Each outcome below either hands the change to a sheet, waits for a confirmation or
    // writes it at once.
    switch (DocumentStatus::chooseStatus(*found, status, statuses)) {
    case DocumentStatus::StatusChoice::openPaymentConfirmation:
        // The payment sheet records the payment, then writes the status.
        if (SheetsState *sheets = services()->sheets()) {
            // The "deposit" flag is false for a status picked in the menu; proposeAutomaticPaid
            // opens the same sheet with true.
            sheets->chain()->open(QStringLiteral("paymentMethod"), false,
                                  QVariantMap{{QStringLiteral("documentID"), idText(found->id)},
                                              {QStringLiteral("statusID"), idText(status)},
                                              {QStringLiteral("deposit"), false}});
        }
        return;
    case DocumentStatus::StatusChoice::askFreezeConfirmation: {
        auto *config = new AppAlertConfig(VZ_SYMBOL("lock.fill"), QColor::fromRgbF(0.55f, 0.35f, 0.95f),
                                          DocumentStatus::freezeAlertTitle(),
                                          DocumentStatus::freezeAlertMessage(found->kind, found->number));
        config->addButton(QStringLiteral("Annuler"), AppDialogButton::Cancel);
        // The button is pressed later, so it keeps the identifier and not the copy read above,
        // which could be outdated by then.
        const QUuid id = found->id;
        // The alert may outlive this object. The guarded pointer turns null when the object is
        // destroyed, and a late confirmation then does nothing.
        const QPointer<DocumentsState> self(this);
        config->addButton(QStringLiteral("Confirmer"), AppDialogButton::Destructive, [self, id, status] {
            if (self)
                self->setDocumentStatus(id, status);
        });
        services()->presentAlert(config);
        return;
    }
    case DocumentStatus::StatusChoice::setNow:
        setDocumentStatus(found->id, status);
        return;
    }
}

void DocumentsState::showDraftNotReady(const QString &documentID)
{
    const auto found = document(documentID);
    if (!found)
        return;
    // The two completeness flags shape the message, so it can tell a missing client from missing
    // content.
    const DocumentStatus::Completeness completeness = DocumentStatus::completeness(*found);
    auto *config = new AppAlertConfig(
        VZ_SYMBOL("doc.badge.exclamationmark"), QColor::fromRgbF(0.95f, 0.55f, 0.2f), QStringLiteral("Document incomplet"),
        DocumentStatus::draftNotReadyMessage(*found, completeness.hasClient, completeness.hasContent));
    config->addButton(QStringLiteral("OK"), AppDialogButton::Cancel);
    services()->presentAlert(config);
}

// Common end of the status changes made without a payment: chosen directly, confirmed in the
// freeze alert, answered for an expired quote, or following a sent e-mail. When DocumentStatus
// reports no change, nothing is saved and the selection stays where it is.
void DocumentsState::setDocumentStatus(const QUuid &documentID, const std::optional<QUuid> &statusID)
{
    if (!DocumentStatus::setDocumentStatus(*store(), documentID, statusID))
        return;
    const QPointer<DocumentsState> self(this);
    // A confirmed change: written after any save running, never refused.
    saveThenSelect(documentID, [self](SheetsState &sheets, const std::function<void()> &shown) {
        sheets.saveConfirmedAction(shown, [self](const QString &error) {
            // The sheets are asked for again because the error arrives after the save, when this
            // object or the sheets may be gone.
            if (self && self->services()->sheets())
                self->services()->sheets()->showDocumentUpdateFailedToast(error);
        });
    });
}

// Runs `confirmed` at once with the sheets and a callback that selects the document. `confirmed`
// has to hand that callback to its save, otherwise the document is never selected. Without sheets
// `confirmed` is not called at all: a plain background save takes its place, and the failure
// handling that the caller put in `confirmed` is skipped.
void DocumentsState::saveThenSelect(const QUuid &documentID,
                                    const std::function<void(SheetsState &, const std::function<void()> &)> &confirmed)
{
    const QPointer<DocumentsState> self(this);
    const std::function<void()> shown = [self, documentID] {
        if (self)
            self->select(documentID);
    };
    if (SheetsState *sheets = services()->sheets())
        confirmed(*sheets, shown);
    else
        services()->saveInBackground(shown);
}

// Asks whether an invoice may move to paid, and does so only when DocumentStatus finds the
// proposal fitting. Accepting does not write the status here: it opens the payment sheet with the
// paid status filled in.
void DocumentsState::proposeAutomaticPaid(const QUuid &documentID)
{
    const auto found = document(documentID);
    if (!found || !DocumentStatus::proposesAutomaticPaid(*found, DocumentStatus::Statuses::of(*store())))
        return;
    auto *config = new AppAlertConfig(VZ_SYMBOL("checkmark.circle.fill"), QColor::fromRgbF(0.2f, 0.75f, 0.55f),
                                      QStringLiteral("Passage automatique en Payé"),
                                      DocumentStatus::depositAutoPaidAlertMessage(&*found));
    config->addButton(QStringLiteral("Annuler"), AppDialogButton::Cancel);
    const QPointer<DocumentsState> self(this);
    config->addButton(QStringLiteral("Continuer"), AppDialogButton::Default, [self, documentID] {
        if (!self)
            return;
        // Everything is looked up again when the button is pressed, since the document may have
        // been deleted or the statuses edited while the alert was open. The paid status is found
        // by its name, so without an invoice status of that name the button has no effect.
        const auto pending = self->document(documentID);
        const std::optional<TagItem> paid
            = DocumentStatus::firstStatusNamed(self->store()->invoiceStatuses(), DocumentStatus::paid);
        SheetsState *sheets = self->services()->sheets();
        if (!pending || !paid || !sheets)
            return;
        sheets->chain()->open(QStringLiteral("paymentMethod"), false,
                              QVariantMap{{QStringLiteral("documentID"), idText(documentID)},
                                          {QStringLiteral("statusID"), idText(paid->id)},
                                          {QStringLiteral("deposit"), true}});
    });
    services()->presentAlert(config);
}

// Does two jobs when the kind filter changes: it removes a status filter entry that no longer
// applies, then shows the expired quotes alert if the check asks for it.
void DocumentsState::kindFilterChanged(ListsState *lists)
{
    if (!lists)
        return;
    // The check works on UUIDs while the lists keep text. This set is a working copy that the
    // check may shrink, and the lists themselves are updated further down.
    QSet<QUuid> statusFilter;
    for (const QString &text : lists->selectedDocumentStatusFilterID()) {
        statusFilter.insert(uuidFrom(text));
    }
    const auto kind = fromRawValue<CommercialDocumentKind>(lists->selectedDocumentKindFilter());
    const bool show = m_expired->kindFilterChanged(kind, statusFilter, store()->documents(),
                                                   DocumentStatus::Statuses::of(*store()), today());
    // Only the entry of documents without status may have gone: keep the order otherwise.
    QStringList kept;
    // A QSet has no order, so the remaining entries are picked from the original list instead of
    // being written back from the set.
    for (const QString &text : lists->selectedDocumentStatusFilterID()) {
        if (statusFilter.contains(uuidFrom(text)))
            kept.append(text);
    }
    // Written only when an entry went. With three entries of which one was dropped, two are kept,
    // 2 differs from 3 and the filter is set; with all three kept, nothing is written and no
    // needless change is notified.
    if (kept.size() != lists->selectedDocumentStatusFilterID().size())
        lists->setSelectedDocumentStatusFilterID(kept);
    // This test stands after the filter update because the filter must be corrected even when
    // there is no alert to show.
    if (!show)
        return;

    const DocumentStatus::ExpiredQuotesAlert content
        = DocumentStatus::expiredQuotesAlert(m_expired->pending, store()->quoteStatuses());
    auto *config = new AppAlertConfig(VZ_SYMBOL("clock.badge.exclamationmark"), QColor::fromRgbF(1.0f, 0.58f, 0.0f),
                                      content.title, content.message);
    config->setShowBackdrop(false);
    // Without answers to offer, or without a pending quote to apply them to, the alert only
    // informs and has a single button to close it.
    if (content.offersAnswers && !m_expired->pending.isEmpty()) {
        // The answers act on the first pending quote only, and its identifier is copied because
        // the pending list may change before a button is pressed.
        const QUuid quoteID = m_expired->pending.first().id;
        const QPointer<DocumentsState> self(this);
        // Builds the handler of a button from the status it should set. When the status is nullopt
        // the button still shows, but pressing it changes nothing.
        const auto answer = [self, quoteID](const std::optional<QUuid> &status) {
            return [self, quoteID, status] {
                if (self && status)
                    self->setDocumentStatus(quoteID, status);
            };
        };
        config->addButton(QStringLiteral("Refusé"), AppDialogButton::Destructive, answer(content.refusedStatusID));
        config->addButton(QStringLiteral("Accepté"), AppDialogButton::Default, answer(content.acceptedStatusID));
        config->addButton(QStringLiteral("Ne rien faire"), AppDialogButton::Cancel);
    } else {
        config->addButton(QStringLiteral("J'ai compris"), AppDialogButton::Cancel);
    }
    services()->presentAlert(config);
}

bool DocumentsState::hasCheckedExpiredQuotes() const
{
    return m_expired->hasChecked;
}

// Deposit decision -------------------------------------------------------------------------------------

void DocumentsState::requestAcompteDecision(const QString &documentID, const QString &choice)
{
    const auto found = document(documentID);
    if (!found)
        return;
    // Only the exact text "refunded" means a refund; any other choice is treated as a deposit
    // kept.
    const bool refunded = choice == QStringLiteral("refunded");
    auto *config = new AppAlertConfig(
        VZ_SYMBOL("banknote.fill"), QColor::fromRgbF(0.3f, 0.55f, 1.0f),
        refunded ? QStringLiteral("Marquer l'acompte comme remboursé ?") : QStringLiteral("Marquer l'acompte comme conservé ?"),
        refunded ? QStringLiteral("L'acompte sera exclu de la comptabilité (chiffre d'affaires + livre de recettes). Cette "
                                  "action est définitive — il ne sera plus possible de revenir en arrière sans réactiver "
                                  "l'activité.")
                 : QStringLiteral("L'acompte restera comptabilisé dans le chiffre d'affaires et le livre de recettes. Cette "
                                  "action est définitive — il ne sera plus possible de revenir en arrière sans réactiver "
                                  "l'activité."));
    config->addButton(QStringLiteral("Annuler"), AppDialogButton::Cancel);
    const QUuid id = found->id;
    // The decision is fixed now, together with the wording of the alert, so the confirmation
    // records what the user has read.
    const AcompteRefundStatus decision = refunded ? AcompteRefundStatus::refunded : AcompteRefundStatus::kept;
    const QPointer<DocumentsState> self(this);
    config->addButton(QStringLiteral("Confirmer"), AppDialogButton::Destructive, [self, id, decision] {
        // The decision is recorded before the save and the selection. If it could not be recorded,
        // both are skipped.
        if (!self || !DocumentPayments::recordAcompteDecision(*self->store(), id, decision))
            return;
        self->saveQuietly();
        self->select(id);
    });
    services()->presentAlert(config);
}

// Creations -------------------------------------------------------------------------------------------

void DocumentsState::saveCreation(const QUuid &documentID, const QString &failureTitle)
{
    // Both callers pass the identifier of the record DocumentActions has just returned, and the
    // take-back uses it to find that record again. Without sheets, saveThenSelect falls back to a
    // plain background save, where neither the take-back nor this failure title is used.
    const QPointer<DocumentsState> self(this);
    // Written after any save running, never refused; a failed one takes the
    // new document back, so that nothing stays that a retry would copy twice.
    saveThenSelect(documentID, [self, documentID, failureTitle](SheetsState &sheets, const std::function<void()> &shown) {
        sheets.saveConfirmedCreation(sheets.takeBackOf(SheetsState::RecordKind::document, documentID), shown,
                                     [self, failureTitle](const QString &error) {
                                         if (self)
                                             self->feedbackError(failureTitle, error);
                                     });
    });
}

void DocumentsState::convertQuoteToInvoice(const QString &documentID)
{
    const auto quote = document(documentID);
    if (!quote)
        return;
    const auto invoice = DocumentActions::convertQuoteToInvoice(*store(), *quote);
    // The conversion may yield no invoice, in which case there is nothing to save and the
    // selection does not move. On success the selection goes from the quote to the new invoice.
    if (invoice)
        saveCreation(invoice->id, QStringLiteral("Conversion impossible"));
}

void DocumentsState::duplicateDocument(const QString &documentID)
{
    const auto source = document(documentID);
    if (!source)
        return;
    // Unlike a conversion, a duplication hands back a copy in every case, so the save follows
    // without a test.
    const CommercialDocumentItem copy = DocumentActions::duplicateDocument(*store(), *source);
    saveCreation(copy.id, QStringLiteral("Duplication impossible"));
}

void DocumentsState::requestDeletion(const QString &documentID)
{
    if (SheetsState *sheets = services()->sheets())
        sheets->requestDeletion(QStringLiteral("document"), documentID);
}

// PDF and e-mail ------------------------------------------------------------------------------------------

void DocumentsState::feedbackError(const QString &title, const QString &message)
{
    services()->showFeedback(ActionFeedback::make(title, message, ActionFeedback::Error));
}

// Checks that a stored PDF may be used from the session's media folder and gives its local path. A
// refusal is already shown to the user here, so callers just stop on nullopt and add no message.
// They should go on with the returned path and not with the URL they passed in.
std::optional<QString> DocumentsState::usablePDF(const QUrl &url)
{
    const MediaAccess::Decision decision =
        MediaAccess::storedFile(url, store()->sessionMediaFolderURL().toLocalFile(), MediaAccess::FileKind::pdf);
    if (!decision.usable()) {
        feedbackError(decision.title, decision.refusal);
        return std::nullopt;
    }
    return decision.path;
}

void DocumentsState::previewDocument(const QString &documentID)
{
    const auto found = document(documentID);
    SheetsState *sheets = services()->sheets();
    if (!found || !sheets)
        return;
    // A document written in the editor has no stored file and is drawn from its record. The others
    // need their PDF, and without one the preview does nothing.
    if (found->sourceKind == CommercialDocumentSourceKind::editor) {
        sheets->openDocumentPreview(idText(found->id));
        return;
    }
    if (!found->importedPDFURL)
        return;
    if (const std::optional<QString> path = usablePDF(*found->importedPDFURL))
        sheets->openImportedPDFPreview(QUrl::fromLocalFile(*path));
}

void DocumentsState::downloadPDF(const QString &documentID)
{
    const auto found = document(documentID);
    if (!found)
        return;
    // An imported document is copied from its stored file and never laid out again; without a
    // file, the request ends here.
    if (found->sourceKind == CommercialDocumentSourceKind::importedPDF) {
        if (found->importedPDFURL)
            saveStoredPDFAs(*found->importedPDFURL);
        return;
    }
    // The layout is built before the panel opens and is captured by value. The file therefore
    // shows the document as it was when the download was requested, even if it is edited while the
    // panel is open.
    const DocumentPageLayout layout
        = DocumentPageLayout::build(*found, documentPageSources(*found, *store()), /*flat*/ true);
    // The number may hold characters that a file name cannot, so its stem is sanitised before
    // ".pdf" is added. A document without a number is proposed as "document.pdf".
    const QString name = found->number.isEmpty() ? QStringLiteral("document.pdf")
                                                 : DocumentPdf::sanitisedFileStem(found->number) + QStringLiteral(".pdf");
    const QPointer<DocumentsState> self(this);
    FilePanels::current().chooseSaveLocation(
        QStringLiteral("Enregistrer le PDF"), name, pdfFilters, [self, layout](const QUrl &url) {
            // An empty URL means that the panel was closed without a choice.
            if (!self || url.isEmpty())
                return;
            // The user may type a name without an extension, so the suffix is completed from the
            // filter before writing.
            const QUrl target = FilePanels::withFilterSuffix(url, pdfFilters);
            // The write returns an error text on failure and nothing on success, so a value here
            // is the message to show.
            if (const auto error = DocumentPdf::write(target.toLocalFile(), layout))
                self->feedbackError(QStringLiteral("Erreur d'enregistrement"), *error);
        });
}

void DocumentsState::saveStoredPDFAs(const QUrl &url)
{
    // The source is checked before the panel opens, so the user is not asked for a destination
    // when the file cannot be used.
    const std::optional<QString> usable = usablePDF(url);
    if (!usable)
        return;
    const QString source = *usable;
    const QPointer<DocumentsState> self(this);
    // No filter is given, so the chosen name is used as it is and no suffix is added, unlike for a
    // generated PDF.
    FilePanels::current().chooseSaveLocation(QStringLiteral("Enregistrer le fichier"), QFileInfo(source).fileName(),
                                             QStringList(), [self, source](const QUrl &chosen) {
                                                 if (!self || chosen.isEmpty())
                                                     return;
                                                 if (const auto error
                                                     = DocumentsView::savePDFCopy(source, chosen.toLocalFile()))
                                                     self->feedbackError(QStringLiteral("Échec"),
                                                                         QStringLiteral("Impossible d'enregistrer le fichier : ")
                                                                             + *error);
                                             });
}

void DocumentsState::openStoredPDF(const QUrl &url)
{
    // The file is opened by its checked local path in the desktop's application; a refused one has
    // already been reported by usablePDF.
    if (const std::optional<QString> path = usablePDF(url))
        DocumentMailer::current().openURL(QUrl::fromLocalFile(*path));
}

// Prepares the text, then the attachment, and hands both to the mailer. An imported document
// attaches its stored PDF, any other a temporary one made now. Each failure before the hand-over
// shows a message and stops, so the status can change only after a compose window has opened.
void DocumentsState::sendDocumentByEmail(const QString &documentID)
{
    const auto found = document(documentID);
    if (!found)
        return;
    const ListData &data = listData();
    const CompanySettings &company = store()->companySettings();
    DocumentEmail::Message message;
    message.subject = DocumentsView::documentEmailSubject(*found, company);
    message.body = DocumentsView::documentEmailBody(*found, data, company);
    message.recipient = DocumentEmail::recipient(*found, data.clients);

    if (found->sourceKind == CommercialDocumentSourceKind::importedPDF) {
        if (!found->importedPDFURL) {
            feedbackError(QStringLiteral("PDF manquant"), QStringLiteral("Aucun PDF n'est associé à ce document."));
            return;
        }
        // Only a PDF of the session's media folder is attached.
        const std::optional<QString> path = usablePDF(*found->importedPDFURL);
        if (!path)
            return;
        message.attachmentPath = *path;
    } else {
        const DocumentPageLayout layout
            = DocumentPageLayout::build(*found, documentPageSources(*found, *store()), /*flat*/ true);
        // A layout without pages would give an empty attachment, so the sending stops before any
        // file is written.
        if (layout.pageCount() < 1) {
            feedbackError(QStringLiteral("Génération impossible"), QStringLiteral("Le PDF n'a pas pu être généré."));
            return;
        }
        const QString name = found->number.isEmpty() ? QStringLiteral("document") : found->number;
        const DocumentPdf::TemporaryFile file = DocumentPdf::writeTemporary(layout, name);
        // An empty path is the sign of failure. The error text is optional, so the message may be
        // blank but the title still shows.
        if (file.path.isEmpty()) {
            feedbackError(QStringLiteral("Fichier temporaire impossible"), file.error.value_or(QString()));
            return;
        }
        message.attachmentPath = file.path;
    }

    const QPointer<DocumentsState> self(this);
    const QUuid id = found->id;
    const QString attachment = message.attachmentPath;
    // Marks whether the attachment was made for this e-mail. An imported document attaches the
    // session's own stored file, which must not be released after sending.
    const bool temporary = found->sourceKind != CommercialDocumentSourceKind::importedPDF;
    DocumentMailer::current().compose(message, this, [self, id, attachment, temporary](bool composed) {
        // A compose window took the PDF: it goes once the window has had time
        // to read it. Opened in a viewer instead, it stays until the application quits.
        if (composed && temporary)
            DocumentPdf::releaseTemporary(attachment, DocumentPdf::mailAttachmentKeepMs);
        // The release above uses captured values only and so comes before this check; everything
        // below needs the object.
        if (!self)
            return;
        if (!composed) {
            // Without a compose window the user still needs the PDF at hand, so it is opened in a
            // viewer. The return that follows keeps the document from being marked as sent.
            DocumentMailer::current().openURL(QUrl::fromLocalFile(attachment));
            self->feedbackError(QStringLiteral("Envoi automatique impossible"),
                                QStringLiteral("Aucun client de messagerie n'a pu être lancé. Le PDF a été ouvert — vous "
                                               "pouvez le glisser dans votre email manuellement."));
            return;
        }
        // The document as it is now: it may have changed while the mail program answered.
        const auto current = self->document(id);
        if (!current)
            return;
        // No status is returned when the document should keep the one it has. Otherwise the change
        // takes the usual path and is saved, and the document is selected.
        if (const auto sent = DocumentEmail::sentStatusAfterEmail(self->listData(), *current))
            self->setDocumentStatus(current->id, sent);
    });
}

void DocumentsState::sendPaymentReminder(const QString &documentID)
{
    const auto found = document(documentID);
    if (!found)
        return;
    // The chips are worked out here only for the number of days overdue, so the reminder counts
    // them as the panel's chips do.
    const DocumentActions::ActionChips chips = DocumentActions::actionChips(
        *found, documentStatusName(listData(), *found), store()->preferences(), store()->companySettings(), today());
    // An invalid URL means that no reminder can be written, and nothing opens. Sending a reminder
    // changes neither the document nor its status, hence no save.
    const QUrl url = DocumentsView::reminderURL(*found, chips.reminderDaysOverdue, listData(), store()->companySettings());
    if (url.isValid())
        DocumentMailer::current().openURL(url);
}

// Payments and receipts book ------------------------------------------------------------------------

void DocumentsState::saveQuietly()
{
    // A change made from the panel is saved in the background; a failure shows through the services.
    services()->saveInBackground();
}

void DocumentsState::beginLateCharges(const QString &documentID)
{
    const auto found = document(documentID);
    // The late charges are entered in their own sheet, so nothing is changed or saved here.
    if (found && services()->sheets())
        services()->sheets()->openLateCharges(idText(found->id));
}

void DocumentsState::reintegrateInvoiceRecipes(const QString &documentID)
{
    const auto found = document(documentID);
    if (!found)
        return;
    // Works by the invoice's identifier, whereas the method below hands over the whole document.
    DocumentPayments::reintegrateInvoiceRecipes(*store(), found->id);
    saveQuietly();
}

void DocumentsState::reintegrateDocumentInRecipeBook(const QString &documentID)
{
    const auto found = document(documentID);
    if (!found)
        return;
    DocumentPayments::reintegrateDocumentInRecipeBook(*store(), *found);
    saveQuietly();
}

void DocumentsState::reintegrateEncaissement(const QString &paymentID)
{
    const QUuid id = uuidFrom(paymentID);
    // A payment that is not excluded needs no change, and leaving here avoids an edit and a save
    // that would have no effect.
    if (!store()->preferences().recipeBookExcludedEncaissementIDs.contains(id))
        return;
    // removeAll also clears an identifier listed twice, so that a single request is enough to
    // bring the payment back.
    store()->editPreferences([&](AppPreferences &preferences) { preferences.recipeBookExcludedEncaissementIDs.removeAll(id); });
    saveQuietly();
}

// Sets the refunded flag of one payment of one document. Both identifiers have to match: a payment
// held by another document is not touched, and without a match there is neither a save nor a
// selection.
void DocumentsState::setEncaissementRefunded(const QString &documentID, const QString &paymentID, bool refunded)
{
    const QUuid docID = uuidFrom(documentID);
    const QUuid payID = uuidFrom(paymentID);
    bool changed = false;
    // The function receives the store's own list, so items are taken by reference; a copy in the
    // loop would lose the change. `changed` is read right after the call, so this counts on the
    // edit having run by then.
    store()->editDocuments([&](QList<CommercialDocumentItem> &documents) {
        for (CommercialDocumentItem &item : documents) {
            if (item.id != docID)
                continue;
            for (Encaissement &payment : item.encaissements) {
                if (payment.id == payID) {
                    payment.isRefunded = refunded;
                    // Set as soon as the payment is found, even if the flag already had the
                    // requested value, so repeating a request saves again.
                    changed = true;
                    break;
                }
            }
            // Document identifiers are taken as unique: the search ends at the first match,
            // whether or not it holds the payment.
            break;
        }
    });
    if (!changed)
        return;
    saveQuietly();
    select(docID);
}

void DocumentsState::openAddEncaissement(const QString &documentID)
{
    const auto found = document(documentID);
    // The document is checked first so that the sheet is not opened for one that is gone.
    if (found && services()->sheets())
        services()->sheets()->openAddEncaissement(idText(found->id));
}

// Client, activities and linked quote ---------------------------------------------------------------

void DocumentsState::openClientPopup(const QString &clientID)
{
    if (SheetsState *sheets = services()->sheets())
        sheets->openClientPopup(clientID);
}

void DocumentsState::openLinkedProject(const QString &projectID)
{
    // The projects section selects its record through the sheets' handlers.
    if (SheetsState *sheets = services()->sheets()) {
        // The sheets answer with the key of a section when the activity is to be shown there. An
        // empty key means there is no section to switch to.
        const QString key = sheets->openLinkedProjectPopup(projectID);
        if (!key.isEmpty())
            sheets->openInSection(key);
    }
}

void DocumentsState::linkExistingQuote(const QString &invoiceID, const QString &quoteID)
{
    // The link is saved only if it was made. Both texts go through uuidFrom, so a malformed one
    // reaches the helper as the null UUID.
    if (DocumentActions::linkExistingQuote(*store(), uuidFrom(invoiceID), uuidFrom(quoteID)))
        saveQuietly();
}

void DocumentsState::importLinkedQuotePDF(const QString &invoiceID)
{
    const QUuid id = uuidFrom(invoiceID);
    const QPointer<DocumentsState> self(this);
    FilePanels::current().chooseFileToOpen(QStringLiteral("Importer un PDF de devis"), pdfFilters,
                                           [self, id](const QUrl &url) {
                                               // The invoice may have been deleted while the panel
                                               // was open. It is checked before the import so that
                                               // no file is copied for an invoice that is gone.
                                               if (!self || url.isEmpty() || !self->document(id))
                                                   return;
                                               // The row opens the session's own copy, as every picked file.
                                               const auto copy = self->store()->importMediaFile(
                                                   url, QStringLiteral("document_pdf"), true);
                                               // Both steps must succeed before saving: the copy
                                               // into the session, then the link to the invoice,
                                               // which holds the copy's URL and not that of the
                                               // picked file.
                                               if (copy && DocumentActions::linkQuotePDF(*self->store(), id, *copy))
                                                   self->saveQuietly();
                                           });
}

void DocumentsState::confirmDissociation(const QString &invoiceID, const QString &what)
{
    const QUuid id = uuidFrom(invoiceID);
    auto *config = new AppAlertConfig(VZ_SYMBOL("scissors"), QColor::fromRgbF(0.95f, 0.55f, 0.2f),
                                      QStringLiteral("Dissocier le devis ?"),
                                      QStringLiteral("Le lien avec le devis associé sera supprimé. Cette action est irréversible."));
    config->addButton(QStringLiteral("Annuler"), AppDialogButton::Cancel);
    // Only "pdf" removes a linked PDF; any other value dissociates the quote record. The choice is
    // reduced to a bool now because the button runs after this call has returned.
    const bool pdf = what == QStringLiteral("pdf");
    const QPointer<DocumentsState> self(this);
    config->addButton(QStringLiteral("Dissocier"), AppDialogButton::Destructive, [self, id, pdf] {
        if (!self)
            return;
        const auto position = pdf ? DocumentActions::removeLinkedQuotePDF(*self->store(), id)
                                  : DocumentActions::dissociateLinkedQuote(*self->store(), id);
        // Without a removal, for example because the link went while the alert was open, there is
        // nothing to save.
        if (position)
            self->saveQuietly();
    });
    services()->presentAlert(config);
}

void DocumentsState::replaceImportedPDF(const QString &documentID)
{
    const QUuid id = uuidFrom(documentID);
    const QPointer<DocumentsState> self(this);
    FilePanels::current().chooseFileToOpen(QStringLiteral("Changer le PDF"), pdfFilters, [self, id](const QUrl &url) {
        // A cancelled panel and a document deleted in the meantime both stop here, before a file
        // is copied.
        if (!self || url.isEmpty() || !self->document(id))
            return;
        // The import comes before the edit: if it fails, the document keeps the PDF it had.
        const auto copy = self->store()->importMediaFile(url, QStringLiteral("document_pdf"), true);
        if (!copy)
            return;
        self->store()->editDocuments([&](QList<CommercialDocumentItem> &documents) {
            for (CommercialDocumentItem &item : documents) {
                if (item.id == id) {
                    // Only the URL is exchanged; the other fields of the document stay as they
                    // are.
                    item.importedPDFURL = *copy;
                    break;
                }
            }
        });
        self->saveQuietly();
    });
}

void DocumentsState::removeImportedPDF(const QString &documentID)
{
    const QUuid id = uuidFrom(documentID);
    // An unknown document is turned away before the edit, so no save is started for nothing.
    if (!document(id))
        return;
    store()->editDocuments([&](QList<CommercialDocumentItem> &documents) {
        for (CommercialDocumentItem &item : documents) {
            if (item.id == id) {
                // Once the URL is empty, an imported document's preview and download do nothing,
                // and sending it by e-mail reports the missing PDF.
                item.importedPDFURL.reset();
                break;
            }
        }
    });
    saveQuietly();
}

// Filters the client choices by name and keeps their order. Case is ignored and spaces around the
// search are dropped, so " nord " finds "Boulangerie Nord"; accents still count, so "cafe" does
// not find "Café". A blank search returns the whole list.
QVariantList DocumentsState::matchingClientChoices(const QVariantList &choices, const QString &searchText)
{
    const QString search = searchText.trimmed();
    if (search.isEmpty())
        return choices;
    QVariantList matching;
    for (const QVariant &choice : choices) {
        // A choice without a "name" entry reads as empty text and so never matches a search that
        // is not blank.
        if (choice.toMap().value(QStringLiteral("name")).toString().contains(search, Qt::CaseInsensitive))
            matching.append(choice);
    }
    return matching;
}

// Sidebar counters -------------------------------------------------------------------------------------

int DocumentsState::documentsAwaitingDecision(const AppDataStore &store)
{
    // These counters are handed a store and have no instance, so they cannot use the cached lists.
    // Each call reads the store in full, which is worth knowing before calling them often.
    ListData data;
    data.readFrom(store);
    return DocumentsView::documentsAwaitingAcompteDecision(data);
}

int DocumentsState::projectsAwaitingDecision(const AppDataStore &store)
{
    ListData data;
    data.readFrom(store);
    // Here the activities concerned are returned as a collection and its size is the counter,
    // while the method above receives a number directly.
    return int(DocumentsView::projectsAwaitingAcompteDecision(data).size());
}
