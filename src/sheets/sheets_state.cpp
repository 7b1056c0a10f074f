/*
 * Coordinates the sheets of a window with the data store: it deletes records, opens popups on them
 * and runs the background saves that editors and actions ask for. A popup's record is copied into
 * a map under its sheet key and dropped when the chain reports that sheet closed. Changes are made
 * in the store first and written afterwards, so a save can carry a function that takes its change
 * back if the write fails. The saves meet in startSave(), which keeps the saving flag, the overlay
 * and the hold on derived work in step with the outcome. Sections plug in their selection and
 * navigation as handlers, and a missing handler is skipped.
 */
#include "sheets_state.h"

#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/french_format.h"
#include "components/record_lookups.h"
#include "components/unsaved_changes.h"
#include "documents/document_form.h"
#include "model/record_ids.h"
#include "platform/symbols.h"
#include "sheets/editor_completions.h"
#include "sheets/popup_content.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_services.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QColor>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

// These must stay equal to the names in the sheet registry: the code below chooses a popup's
// behaviour by comparing its kind with them.
const QString clientPopupKind = QStringLiteral("clientPopup");
const QString documentPopupKind = QStringLiteral("linkedDocumentPopup");
const QString projectPopupKind = QStringLiteral("linkedProjectPopup");
const QString documentPreviewKind = QStringLiteral("documentPreview");

// Text that is not a UUID gives a null id rather than an error, so the lookups that follow decide
// what happens.
QUuid uuidFrom(const QString &text)
{
    return QUuid::fromString(text);
}

template<class Record>
bool contains(const QList<Record> &records, const QUuid &id)
{
    return std::any_of(records.cbegin(), records.cend(), [&id](const Record &record) { return record.id == id; });
}

} // namespace

// The chain is built from m_guard, so that member has to be declared before m_chain. A guard
// passed in is used as it is; without one, this object creates its own as a child.
SheetsState::SheetsState(SheetServices *services, UnsavedChangesGuard *guard, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_guard(guard ? guard : new UnsavedChangesGuard(this))
    , m_chain(new SheetChain(m_guard, this))
{
    connect(m_chain, &SheetChain::sheetClosed, this, [this](const QString &, const QString &key) { sheetClosed(key); });
    // A change in one of these lists raises the revision, so that what depends on that number is
    // read again. Without a store at this point nothing is connected.
    if (AppDataStore *store = m_services->store()) {
        for (auto signal : {&AppDataStore::clientsChanged, &AppDataStore::projectsChanged,
                            &AppDataStore::documentsChanged, &AppDataStore::customCalendarEventsChanged,
                            &AppDataStore::quoteStatusesChanged, &AppDataStore::invoiceStatusesChanged,
                            &AppDataStore::preferencesChanged})
            connect(store, signal, this, &SheetsState::bumpRevision);
    }
    m_spotlightClear = new QTimer(this);
    m_spotlightClear->setSingleShot(true);
    connect(m_spotlightClear, &QTimer::timeout, this, [this] { setSpotlightHighlightedID(QString()); });
}

SheetsState::~SheetsState() = default;

void SheetsState::setSelectionHandlers(RecordKind kind, SelectionHandlers handlers)
{
    // A second registration for the same kind replaces the first.
    m_selections.insert(int(kind), std::move(handlers));
}

void SheetsState::select(RecordKind kind, const QUuid &id, bool animated)
{
    // A kind whose section gave no handlers, or none for selecting, is left alone without an
    // error.
    const auto found = m_selections.constFind(int(kind));
    if (found != m_selections.cend() && found->select)
        found->select(id, animated);
}

void SheetsState::selectRecord(RecordKind kind, const QUuid &id, bool animated)
{
    select(kind, id, animated);
}

void SheetsState::showDocumentKind(CommercialDocumentKind kind)
{
    if (m_documentKindHandler)
        m_documentKindHandler(kind);
}

void SheetsState::showAccountingTab(AccountingTab tab)
{
    if (m_accountingTabHandler)
        m_accountingTabHandler(tab);
}

void SheetsState::highlightRecord(const QUuid &id, int durationMs)
{
    // Starting the timer again cancels its earlier deadline. A record highlighted at 0 ms for 2000
    // ms and another at 1500 ms for 2000 ms clear at 3500 ms, so the second is not cut short at
    // 2000 ms.
    setSpotlightHighlightedID(idText(id));
    m_spotlightClear->start(durationMs);
}

void SheetsState::bumpRevision()
{
    // The number itself has no meaning; what counts is that it differs from the one before.
    setRevision(revision() + 1);
}

void SheetsState::sheetClosed(const QString &key)
{
    // Sheets that never had a record pass here too; removing an absent key does nothing.
    m_popupRecords.remove(key);
}

// Deletion -----------------------------------------------------------------------------

void SheetsState::requestDeletion(const DeletionTarget &target)
{
    // The target is stored before its identifier is published, so that code reacting to the
    // identifier can already build the alert from it.
    m_deletionTarget = target;
    setDeletionTargetID(target.id());
}

bool SheetsState::requestDeletion(const QString &kindName, const QString &recordID)
{
    // An unknown kind name, a missing store or a record that is not found returns false, and a
    // deletion already pending stays as it was.
    const std::optional<RecordKind> kind = DeletionTarget::kindFromName(kindName);
    const AppDataStore *store = m_services->store();
    if (!kind || !store)
        return false;
    const QUuid id = uuidFrom(recordID);
    std::optional<DeletionTarget> target;
    // Generic because the lists hold different record types; DeletionTarget then wraps whichever
    // one was found.
    auto take = [&](const auto &list) {
        if (auto record = RecordLookups::storeItemByID(id, list))
            target = DeletionTarget(*record);
    };
    switch (*kind) {
    case RecordKind::project: take(store->projects()); break;
    case RecordKind::client: take(store->clients()); break;
    case RecordKind::service: take(store->services()); break;
    case RecordKind::document: take(store->documents()); break;
    case RecordKind::stock: take(store->stockItems()); break;
    case RecordKind::wishlist: take(store->purchaseWishlistItems()); break;
    case RecordKind::accountingPurchase: take(store->accountingPurchases()); break;
    case RecordKind::externalTool: take(store->externalTools()); break;
    case RecordKind::recurringPurchase: take(store->recurringPurchases()); break;
    }
    if (!target)
        return false;
    requestDeletion(*target);
    return true;
}

void SheetsState::cancelDeletion()
{
    // Same order as when a deletion is requested: the target is gone before the identifier
    // changes.
    m_deletionTarget.reset();
    setDeletionTargetID(QString());
}

AppAlertConfig *SheetsState::deletionAlertConfig()
{
    if (!m_deletionTarget)
        return nullptr;
    // The buttons work on this copy. What "Supprimer" deletes is therefore the record the message
    // named, even if m_deletionTarget has changed since.
    const DeletionTarget target = *m_deletionTarget;
    auto *config = new AppAlertConfig(AppAlertConfig::deletionIcon(target.kindName()), QColor::fromRgbF(0.92f, 0.28f, 0.28f),
                                      target.confirmationTitle(), target.confirmationMessage());
    // The alert may outlive this object, so its buttons hold a weak pointer and do nothing once it
    // is gone.
    const QPointer<SheetsState> self(this);
    config->addButton(QStringLiteral("Annuler"), AppDialogButton::Cancel, [self] {
        if (self)
            self->cancelDeletion();
    });
    config->addButton(QStringLiteral("Supprimer"), AppDialogButton::Destructive, [self, target] {
        if (self)
            self->performDeletion(target);
    });
    return config;
}

// The record leaves the store at once and the write follows in the background. If that write
// fails, the list kept beforehand is put back, along with the selection if the record had it.
void SheetsState::performDeletion(const DeletionTarget &target)
{
    AppDataStore *store = m_services->store();
    if (!store)
        return;
    const QUuid id = target.recordID();
    const RecordKind kind = target.kind();
    StorePutBack previous(store);
    // The list has to be kept before the removal below, or there would be nothing to put back.
    RecordDeletion::keepList(previous, kind);
    RecordDeletion::removeRecord(*store, target);
    const std::function<void()> putBack = previous.putBack();

    bool wasSelected = false;
    const auto found = m_selections.constFind(int(kind));
    if (found != m_selections.cend()) {
        // Read before clearIfSelected() runs, which may empty the selection; the failure path
        // needs to know what was selected.
        wasSelected = found->selected && found->selected() == id;
        if (found->clearIfSelected)
            found->clearIfSelected(id);
    }
    if (kind == RecordKind::stock) {
        // The popup's payload is read as the item's identifier. Comparing parsed UUIDs rather than
        // text makes differences of case or braces irrelevant. A popup on another item stays open.
        const QString key = m_chain->keyOf(QStringLiteral("stockPopup"));
        if (!key.isEmpty() && uuidFrom(m_chain->payload(key).toString()) == id)
            m_chain->closeSheet(key);
    }
    // The popup of a client deleted from it goes with the client.
    if (kind == RecordKind::client) {
        const QString key = m_chain->keyOf(clientPopupKind);
        if (!key.isEmpty() && popupClientID(key) == idText(id))
            m_chain->closeSheet(key);
    }

    const QPointer<SheetsState> self(this);
    const QString targetID = target.id();
    // The file never lost it: nor do the lists, nor its media (which go only
    // once a save without them is written), nor its selection, unless
    // another record was selected meanwhile.
    const auto keep = [self, putBack, kind, id, wasSelected] {
        // The list goes back first, because isStored() below looks for the record in the store.
        putBack();
        if (!self || !wasSelected || !self->isStored(kind, id))
            return;
        const auto handlers = self->m_selections.constFind(int(kind));
        if (handlers != self->m_selections.cend() && handlers->selected && !handlers->selected())
            self->select(kind, id, false);
    };
    // This path does not test the editor's saving flag, so a deletion is not refused while an
    // editor saves.
    saveConfirmedCreation(
        keep,
        [self, targetID] {
            // Another deletion may have been requested while the write ran; its target must not be
            // cancelled by this one. After a failed write, this method leaves the request pending.
            if (self && self->deletionTargetID() == targetID)
                self->cancelDeletion();
        },
        [self, kept = target.keptMessage()](const QString &error) {
            if (self)
                self->m_services->showFeedback(ActionFeedback::make(QStringLiteral("Suppression impossible"),
                                                                    kept + QLatin1Char('\n') + error,
                                                                    ActionFeedback::Error));
        });
}

bool SheetsState::isStored(RecordKind kind, const QUuid &id) const
{
    const AppDataStore *store = m_services->store();
    if (!store)
        return false;
    // There is no default case, which lets the compiler warn when a new kind is not handled. A
    // value outside the enum falls through to false.
    switch (kind) {
    case RecordKind::project: return contains(store->projects(), id);
    case RecordKind::client: return contains(store->clients(), id);
    case RecordKind::service: return contains(store->services(), id);
    case RecordKind::document: return contains(store->documents(), id);
    case RecordKind::stock: return contains(store->stockItems(), id);
    case RecordKind::wishlist: return contains(store->purchaseWishlistItems(), id);
    case RecordKind::accountingPurchase: return contains(store->accountingPurchases(), id);
    case RecordKind::externalTool: return contains(store->externalTools(), id);
    case RecordKind::recurringPurchase: return contains(store->recurringPurchases(), id);
    }
    return false;
}

// Popups -----------------------------------------------------------------------------------

QString SheetsState::openPopup(const QString &parentKey, const QString &kind, PopupRecord record, bool closesParent)
{
    QString key;
    if (parentKey.isEmpty()) {
        // One popup of a kind at a time: another record takes its place.
        m_chain->close(kind);
        // open() would return the key of a popup of this kind already up, hence the close before
        // it. The payload stays empty because the record travels through m_popupRecords.
        key = m_chain->open(kind, false, QVariant());
    } else {
        key = m_chain->openOver(parentKey, kind, QVariant(), closesParent);
    }
    // An empty key means that no sheet was opened. A record stored under it would have no sheet
    // whose closing removes it.
    if (!key.isEmpty()) {
        m_popupRecords.insert(key, std::move(record));
        // The popup's content was drawn before its record was known.
        bumpRevision();
    }
    return key;
}

QString SheetsState::openClientPopup(const QString &clientID)
{
    const AppDataStore *store = m_services->store();
    // With no store or an unknown identifier the result is an empty key, and a client popup
    // already up is left in place since openPopup() is not reached.
    const auto client = store ? RecordLookups::storeItemByID(uuidFrom(clientID), store->clients()) : std::nullopt;
    return client ? openPopup(QString(), clientPopupKind, *client, false) : QString();
}

QString SheetsState::openLinkedDocumentPopup(const QString &documentID)
{
    const AppDataStore *store = m_services->store();
    const auto document = store ? RecordLookups::storeItemByID(uuidFrom(documentID), store->documents()) : std::nullopt;
    return document ? openPopup(QString(), documentPopupKind, *document, false) : QString();
}

QString SheetsState::openLinkedProjectPopup(const QString &projectID)
{
    const AppDataStore *store = m_services->store();
    const auto project = store ? RecordLookups::storeItemByID(uuidFrom(projectID), store->projects()) : std::nullopt;
    return project ? openPopup(QString(), projectPopupKind, *project, false) : QString();
}

QString SheetsState::openNestedDocument(const QString &parentKey, const QString &documentID)
{
    const AppDataStore *store = m_services->store();
    const auto document = store ? RecordLookups::storeItemByID(uuidFrom(documentID), store->documents()) : std::nullopt;
    if (!document)
        return QString();
    // Over a client popup, the close action of the new one takes the client popup along; over a
    // linked project it closes the new one alone. An empty parentKey opens a popup of its own.
    return openPopup(parentKey, documentPopupKind, *document, m_chain->kindOf(parentKey) == clientPopupKind);
}

QString SheetsState::openNestedProject(const QString &parentKey, const QString &projectID)
{
    const AppDataStore *store = m_services->store();
    const auto project = store ? RecordLookups::storeItemByID(uuidFrom(projectID), store->projects()) : std::nullopt;
    if (!project)
        return QString();
    return openPopup(parentKey, projectPopupKind, *project, m_chain->kindOf(parentKey) == clientPopupKind);
}

void SheetsState::closePopup(const QString &key)
{
    // The close action, not closeSheet(), so that a parent tied to this popup closes as well.
    m_chain->runCloseAction(key);
}

void SheetsState::openInSection(const QString &key)
{
    const auto found = m_popupRecords.constFind(key);
    if (found == m_popupRecords.cend())
        return;
    // Copied, because closing the sheet further down erases the map entry through sheetClosed().
    const PopupRecord record = found.value();
    const QString kind = m_chain->kindOf(key);
    // The kind tells which type the variant holds: the functions that open these popups pair the
    // two, and std::get throws on a mismatch. A new popup kind must keep that pairing. Kinds not
    // named here, such as the document preview, do nothing.
    if (kind == clientPopupKind) {
        select(RecordKind::client, std::get<ClientItem>(record).id, false);
        m_services->selectMenuKey(QStringLiteral("clients"));
        // The client popup always closes itself alone.
        m_chain->closeSheet(key);
    } else if (kind == documentPopupKind) {
        select(RecordKind::document, std::get<CommercialDocumentItem>(record).id, true);
        m_services->selectMenuKey(QStringLiteral("documents"));
        // A document opened from a client popup takes that popup along, so it does not stay over
        // the section just shown.
        m_chain->runCloseAction(key);
    } else if (kind == projectPopupKind) {
        select(RecordKind::project, std::get<ProjectItem>(record).id, false);
        m_services->selectMenuKey(QStringLiteral("projects"));
        m_chain->runCloseAction(key);
    }
}

QString SheetsState::openInSectionLabel(const QString &key) const
{
    const QString kind = m_chain->kindOf(key);
    if (kind == clientPopupKind)
        return QStringLiteral("Ouvrir dans Clients");
    if (kind == documentPopupKind)
        return QStringLiteral("Ouvrir dans Factures & Devis");
    // The projects section is named as the sidebar shows it, while the other two labels are fixed.
    if (kind == projectPopupKind)
        return QStringLiteral("Ouvrir dans ") + m_services->menuDisplayName(QStringLiteral("projects"));
    return QString();
}

QString SheetsState::popupClientID(const QString &key) const
{
    const auto found = m_popupRecords.constFind(key);
    if (found == m_popupRecords.cend())
        return {};
    // A key that belongs to another type of record gives an empty text; performDeletion() relies
    // on this when it compares the result with the deleted client.
    const auto *client = std::get_if<ClientItem>(&found.value());
    return client ? idText(client->id) : QString();
}

DocumentPopupValue SheetsState::documentPopupContent(const QString &key) const
{
    const auto found = m_popupRecords.constFind(key);
    const AppDataStore *store = m_services->store();
    // The kind is tested too because a document preview keeps the same type of record in the same
    // map; the type alone would not tell the two apart.
    if (found == m_popupRecords.cend() || !store || m_chain->kindOf(key) != documentPopupKind)
        return {};
    const auto *document = std::get_if<CommercialDocumentItem>(&found.value());
    return document ? PopupContent::document(*store, *document) : DocumentPopupValue();
}

ProjectPopupValue SheetsState::projectPopupContent(const QString &key) const
{
    const auto found = m_popupRecords.constFind(key);
    const AppDataStore *store = m_services->store();
    if (found == m_popupRecords.cend() || !store)
        return {};
    // The type is enough here: of the sheets opened in these functions, only project popups hold a
    // ProjectItem.
    const auto *project = std::get_if<ProjectItem>(&found.value());
    return project ? PopupContent::project(*store, *project) : ProjectPopupValue();
}

AppDataStore *SheetsState::store() const
{
    return m_services->store();
}

// Payment and preview sheets ----------------------------------------------------------------

QString SheetsState::openAddEncaissement(const QString &documentID)
{
    // Closed first, since open() returns a sheet of that kind already up as it stands, still with
    // the previous document's identifier as payload.
    m_chain->close(QStringLiteral("addEncaissement"));
    return m_chain->open(QStringLiteral("addEncaissement"), false, documentID);
}

QString SheetsState::openLateCharges(const QString &documentID)
{
    m_chain->close(QStringLiteral("lateCharges"));
    return m_chain->open(QStringLiteral("lateCharges"), false, documentID);
}

PaymentSheetTargetValue SheetsState::paymentSheetTarget(const QString &key) const
{
    const AppDataStore *store = m_services->store();
    const QString idValue = m_chain->payload(key).toString();
    // Looked up again on each call, so the amount follows the store while the sheet is open.
    std::optional<CommercialDocumentItem> target;
    if (store && !idValue.isEmpty())
        target = RecordLookups::storeItemByID(uuidFrom(idValue), store->documents());
    const double remaining = target ? target->remainingAmount() : 0;
    // Without a document the values are false, an empty number and a remaining amount of 0 with
    // its formatted text. Values are matched by position with the members of
    // PaymentSheetTargetValue.
    return {target.has_value(), target ? target->number : QString(), remaining, FrenchFormat::euro(remaining)};
}

QString SheetsState::openDocumentPreview(const QString &documentID)
{
    const AppDataStore *store = m_services->store();
    const auto document = store ? RecordLookups::storeItemByID(uuidFrom(documentID), store->documents()) : std::nullopt;
    return document ? openPopup(QString(), documentPreviewKind, *document, false) : QString();
}

DocumentPreviewValue SheetsState::documentPreviewContent(const QString &key) const
{
    const auto found = m_popupRecords.constFind(key);
    if (found == m_popupRecords.cend() || !std::holds_alternative<CommercialDocumentItem>(found.value()))
        return {};
    const auto &document = std::get<CommercialDocumentItem>(found.value());
    // Any kind other than an invoice is titled as a quote.
    const QString title
        = document.kind == CommercialDocumentKind::invoice ? QStringLiteral("Facture") : QStringLiteral("Devis");
    QString frozen;
    if (document.pdfSnapshot) {
        frozen = QStringLiteral("Figé le ") + FrenchFormat::dayMonthYear(document.pdfSnapshot->capturedAt)
            + QLatin1Char(' ') + FrenchFormat::shortTime(document.pdfSnapshot->capturedAt);
    }
    // Six strings matched by position: swapping two would still compile. Invoice F-2026-001
    // without a snapshot gives the heading "Aperçu — Facture F-2026-001", an empty frozen text and
    // the live note as subtitle; with a snapshot the frozen text fills both of the last two.
    return {idText(document.id),
            title,
            document.number,
            QStringLiteral("Aperçu — ") + title + QLatin1Char(' ') + document.number,
            frozen,
            frozen.isEmpty() ? QStringLiteral("Aperçu live (document en brouillon)") : frozen};
}

QString SheetsState::openImportedPDFPreview(const QUrl &url)
{
    // Only a local file that is there is shown; a moved one is told instead.
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()) {
        m_services->showFeedback(ActionFeedback::make(
            QStringLiteral("Fichier introuvable"),
            QStringLiteral("Le fichier PDF est introuvable. Il a peut-être été déplacé ou supprimé."),
            ActionFeedback::Error));
        return QString();
    }
    // Reached only after the file check, so a missing file leaves a preview already open
    // untouched.
    m_chain->close(QStringLiteral("importedPDFPreview"));
    return m_chain->open(QStringLiteral("importedPDFPreview"), false, url);
}

// Saves and completions ---------------------------------------------------------------------

bool SheetsState::saveInBackground(std::function<void()> onSuccess, std::function<void(const QString &)> onFailure)
{
    // A second editor save is refused while one runs: false is returned and neither function is
    // called.
    if (m_saving || !m_services->store())
        return false;
    startSave(true, {}, std::move(onSuccess), std::move(onFailure));
    return true;
}

bool SheetsState::saveCreation(std::function<void()> takeBack, std::function<void()> onSuccess,
                               std::function<void(const QString &)> onFailure)
{
    // On a refusal the record is taken back at once, and neither onSuccess nor onFailure runs.
    if (m_saving || !m_services->store()) {
        // Nothing was written: the record does not stay behind unsaved.
        if (takeBack)
            takeBack();
        return false;
    }
    startSave(true, std::move(takeBack), std::move(onSuccess), std::move(onFailure));
    return true;
}

bool SheetsState::saveCreation(RecordKind kind, const std::optional<QUuid> &createdID, std::function<void()> onSuccess,
                               std::function<void(const QString &)> onFailure)
{
    // Without an identifier the function passed is empty: nothing is taken back on failure and
    // derived work is not held.
    return saveCreation(createdID ? takeBackOf(kind, *createdID) : std::function<void()>(), std::move(onSuccess),
                        std::move(onFailure));
}

void SheetsState::saveConfirmedAction(std::function<void()> onSuccess, std::function<void(const QString &)> onFailure)
{
    // An editor save in progress does not stop this one; the store writes it afterwards. Without a
    // store neither function runs.
    if (m_services->store())
        startSave(false, {}, std::move(onSuccess), std::move(onFailure));
}

void SheetsState::saveConfirmedCreation(std::function<void()> takeBack, std::function<void()> onSuccess,
                                        std::function<void(const QString &)> onFailure)
{
    if (m_services->store())
        startSave(false, std::move(takeBack), std::move(onSuccess), std::move(onFailure));
}

std::function<void()> SheetsState::takeBackOf(RecordKind kind, const QUuid &id) const
{
    // The function may run long after this call, so it holds the store weakly and finds the record
    // by identifier instead of keeping a copy.
    const QPointer<AppDataStore> store(m_services->store());
    return [store, kind, id] {
        if (!store)
            return;
        if (kind == RecordKind::document)
            removeCreatedDocument(*store, id);
        else
            RecordDeletion::removeFromList(*store, kind, id);
    };
}

void SheetsState::setEditorSaving(bool saving)
{
    if (m_saving == saving)
        return;
    // Set before the signal, so that listeners read the new value.
    m_saving = saving;
    Q_EMIT isSavingChanged();
}

// `editor` raises the flag that refuses further editor saves. A non-empty `takeBack` undoes the
// change in the store if the write fails, and holds derived work until the outcome is known.
void SheetsState::startSave(bool editor, std::function<void()> takeBack, std::function<void()> onSuccess,
                            std::function<void(const QString &)> onFailure)
{
    // The store's writer takes the snapshot now and writes it after any save
    // already running, so that the newest state reaches the file last.
    if (editor)
        setEditorSaving(true);
    m_services->setSaving(true);
    // What may still be taken back derives nothing until the file holds it.
    const bool uncertain = bool(takeBack);
    // A count rather than a flag, as such saves can overlap. With two running it goes 0, 1, 2: the
    // hold starts at the first and ends when the count is back to 0, not when the first one
    // finishes.
    if (uncertain && m_uncertainSaves++ == 0)
        m_services->holdDerivedWork(true);
    const QPointer<SheetsState> self(this);
    m_services->store()->saveInBackgroundWithOutcome([self, editor, uncertain, takeBack = std::move(takeBack),
                                                      onSuccess = std::move(onSuccess),
                                                      onFailure = std::move(onFailure)](
                                                         const AppDataStore::SaveOutcome &outcome) {
        // Once this object is gone the outcome is dropped, and none of the functions passed in
        // run.
        if (!self)
            return;
        // Cleared before the functions below are called, so that one of them can start another
        // editor save without being refused.
        if (editor)
            self->setEditorSaving(false);
        self->m_services->setSaving(false);
        // Only the user's own file failed: "database.cdb" holds the change,
        // which the store keeps, as the message says.
        if (!outcome.error || outcome.keptInDataFolder) {
            // Released before onSuccess, so what that function triggers no longer waits on this
            // save.
            self->releaseUncertain(uncertain);
            if (onSuccess)
                onSuccess();
            // Tested again because onSuccess may have destroyed this object. The message comes
            // after onSuccess, so a card shown there does not come later than this one.
            if (outcome.error && self) {
                ActionFeedback told = ActionFeedback::make(QStringLiteral("Enregistrement incomplet"), *outcome.error,
                                                           ActionFeedback::Error);
                told.cause = *outcome.error;
                self->m_services->showFeedback(told);
            }
            return;
        }
        const QString error = *outcome.error;
        if (takeBack) {
            // The file never held the addition or the edit: the store lets go of it too.
            takeBack();
            // Must follow takeBack(): the new save has to take its snapshot of the store without
            // the change.
            self->rewriteAfterTakeBack();
        }
        // Released after the change was taken back, so that derived work starts from the store as
        // it now stands and not from the failed change.
        self->releaseUncertain(uncertain);
        // A caller that gives its own failure function replaces the general card; the two are not
        // shown together.
        if (onFailure)
            onFailure(error);
        else
            self->m_services->showFeedback(ActionFeedback::saveFailed(error));
    });
}

void SheetsState::releaseUncertain(bool uncertain)
{
    // The count goes down only for a save that raised it: when `uncertain` is false the decrement
    // is not evaluated.
    if (uncertain && --m_uncertainSaves == 0)
        m_services->holdDerivedWork(false);
}

void SheetsState::rewriteAfterTakeBack()
{
    // A save asked while the failed one ran (a confirmed action, an automatic
    // save) took its snapshot with the addition and may still write it; this
    // one, queued after it, writes the store without it, so that the file and
    // the store agree again. Its failure was already told.
    m_services->setSaving(true);
    // Nothing is taken back or counted here; the outcome only lowers the saving overlay.
    const QPointer<SheetsState> self(this);
    m_services->store()->saveInBackground([self](const std::optional<QString> &) {
        if (self)
            self->m_services->setSaving(false);
    });
}

void SheetsState::finishEditorSave(RecordKind kind, const QUuid &id, const QString &sheetKind, bool animated)
{
    // A record deleted meanwhile is not selected; the sheet closes all the same.
    if (isStored(kind, id))
        select(kind, id, animated);
    // An empty kind means there is no editor to close. Otherwise the chain closes the sheets of
    // that kind together with those above them.
    if (!sheetKind.isEmpty())
        m_chain->close(sheetKind);
}

void SheetsState::finishClientCreation(const QUuid &id)
{
    // The callback is taken out of its member before it is called, so it runs once for one
    // creation and may itself set a new one. It runs while the client form is still open.
    if (auto callback = std::exchange(m_quickAddClientCallback, {}))
        callback(id);
    finishEditorSave(RecordKind::client, id, QStringLiteral("clientForm"), true);
}

void SheetsState::finishDocumentCreation(const QUuid &id)
{
    finishEditorSave(RecordKind::document, id, QStringLiteral("documentForm"), true);
    // Comes after the form has closed: a sheet the handler opens would otherwise lie above the
    // form and close with it.
    checkDepositAutoPay(id);
}

void SheetsState::finishDocumentUpdate(const QUuid &id)
{
    // Same steps as after a creation, except that the selection is not animated.
    finishEditorSave(RecordKind::document, id, QStringLiteral("documentForm"), false);
    checkDepositAutoPay(id);
}

void SheetsState::finishAccountingPurchaseCreation(const QUuid &id)
{
    // The sheet closes and the card is shown even if the purchase can no longer be found; only the
    // move to its month depends on it.
    closeSheetKind(QStringLiteral("addAccountingPurchase"));
    const AppDataStore *store = m_services->store();
    const auto purchase = store ? RecordLookups::storeItemByID(id, store->accountingPurchases()) : std::nullopt;
    if (purchase && m_accountingPurchasesHandler) {
        // The month is taken in local time. A purchase dated 31 January 23:30 UTC falls on 1
        // February at UTC+1, so the handler receives February.
        const QDate day = purchase->purchaseDate.toLocalTime().date();
        m_accountingPurchasesHandler(day.year(), day.month());
    }
    m_services->showFeedback(ActionFeedback::make(QStringLiteral("Dépense enregistrée"),
                                                  QStringLiteral("La dépense a bien été ajoutée à la comptabilité."),
                                                  ActionFeedback::Success));
}

void SheetsState::reselectDocumentAfterStatusChange(const QUuid &id)
{
    // The empty kind leaves the open sheets alone; only the selection is renewed, if the document
    // is still stored.
    finishEditorSave(RecordKind::document, id, QString(), false);
}

void SheetsState::closeSheetKind(const QString &kind)
{
    m_chain->close(kind);
}

void SheetsState::showSaveFailedFeedback(const QString &error)
{
    m_services->showFeedback(ActionFeedback::saveFailed(error));
}

void SheetsState::showDocumentUpdateFailedToast(const QString &error)
{
    m_services->showFeedback(ActionFeedback::make(QStringLiteral("Mise à jour impossible"), error, ActionFeedback::Error));
}

void SheetsState::showAppearanceSavedToast()
{
    m_services->showFeedback(ActionFeedback::make(QStringLiteral("Apparence enregistrée"),
                                                  QStringLiteral("Les réglages d’apparence ont bien été enregistrés."),
                                                  ActionFeedback::Success));
}

void SheetsState::showMenuSavedToast()
{
    m_services->showFeedback(ActionFeedback::make(QStringLiteral("Menu enregistré"),
                                                  QStringLiteral("L’organisation du menu a bien été enregistrée."),
                                                  ActionFeedback::Success));
}

void SheetsState::checkDepositAutoPay(const QUuid &documentID)
{
    const AppDataStore *store = m_services->store();
    if (!store || !m_depositAutoPayHandler)
        return;
    // The handler receives the identifier only when the store's records make this document a
    // candidate; otherwise nothing is said.
    if (EditorCompletions::depositAutoPayCandidate(*store, documentID))
        m_depositAutoPayHandler(documentID);
}
