/*
 * Drives the contributions tab between the store and its sheets. An action on the tab fills a
 * draft, or a copy for the viewer, opens the matching sheet and, where there is something to save,
 * installs the save action. A save changes the store's records first, then asks the sheets state
 * to write them, with a function that puts the former records back if the write fails. Changes of
 * the store return through signals, which refill the list model and the form's settings and
 * restart a zero-delay timer for the automatic declaration. Copies of attachments are tracked
 * while the declaration sheet is open and offered for removal when it closes.
 */
#include "contributions/contributions_state.h"

#include "accounting/accounting_data.h"
#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/unsaved_changes.h"
#include "contributions/automatic_declaration.h"
#include "contributions/contribution_rules.h"
#include "contributions/contribution_settings_state.h"
#include "contributions/declaration_form_state.h"
#include "contributions/declaration_reminders.h"
#include "contributions/declaration_rows.h"
#include "contributions/declarations_model.h"
#include "model/record_ids.h"
#include "notifications/system_notifications.h"
#include "platform/background.h"
#include "platform/pool.h"
#include "section/file_panels.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

#include <utility>

// These strings identify the sheets throughout the class: at registration, on opening and closing,
// and when a sheetClosed signal is matched against declarationSheet.
const QString ContributionsState::declarationSheet = QStringLiteral("urssafDeclarationForm");
const QString ContributionsState::settingsSheet = QStringLiteral("urssafSettings");
const QString ContributionsState::viewerSheet = QStringLiteral("urssafFileViewer");
const QString ContributionsState::previewSheet = QStringLiteral("urssafDocumentPreview");

namespace {

// Each size is read as width by height: a minimum of {540, 600} gives minWidth 540 and minHeight
// 600. The title is decoded as UTF-8 because the titles hold accented letters; the QML name is
// plain ASCII and is joined to the resource folder.
SheetKindInfo contributionSheet(const QString &kind, const char *title, SheetKindInfo::Guard guard, QSizeF minimum,
                            QSizeF ideal, QSizeF maximum, const char *qml)
{
    SheetKindInfo sheet;
    sheet.kind = kind;
    sheet.title = QString::fromUtf8(title);
    sheet.guard = guard;
    sheet.minWidth = minimum.width();
    sheet.idealWidth = ideal.width();
    sheet.maxWidth = maximum.width();
    sheet.minHeight = minimum.height();
    sheet.idealHeight = ideal.height();
    sheet.maxHeight = maximum.height();
    sheet.content = QUrl(QStringLiteral("qrc:/VelbraZevi/contributions/qml/") + QString::fromLatin1(qml));
    return sheet;
}

void registerContributionSheets()
{
    using G = SheetKindInfo::Guard;
    SheetRegistry &registry = SheetRegistry::instance();
    registry.registerKind(contributionSheet(ContributionsState::declarationSheet, "Formulaire de déclaration",
                                            G::onChanges, {540, 600}, {600, 700}, {680, 860},
                                            "DeclarationSheet.qml"));
    registry.registerKind(contributionSheet(ContributionsState::settingsSheet, "Paramètres des cotisations",
                                            G::onChanges, {480, 480}, {540, 560}, {620, 700},
                                            "ContributionSettingsSheet.qml"));
    // The viewer and the preview hold nothing to save, so they take no guard; the two sheets above
    // carry a draft and are guarded once it has changes.
    registry.registerKind(contributionSheet(ContributionsState::viewerSheet, "Pièces jointes de la déclaration",
                                            G::none, {420, 280}, {480, 340}, {560, 480},
                                            "AttachmentViewerSheet.qml"));
    registry.registerKind(contributionSheet(ContributionsState::previewSheet, "Aperçu de la pièce jointe", G::none,
                                            {600, 700}, {760, 920}, {960, 1100}, "AttachmentPreviewSheet.qml"));
}

// The first filter is the union of the two after it, so an extension added to one of them has to
// be added there as well.
const QStringList attachmentFilters = {QStringLiteral("Documents et images (*.pdf *.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic)"),
                                       QStringLiteral("PDF (*.pdf)"),
                                       QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic)")};

QString slotTitle(ContributionsState::Attachment slot)
{
    return slot == ContributionsState::DeclarationFile ? QStringLiteral("Déclaration URSSAF")
                                                       : QStringLiteral("Justificatif de paiement");
}

// Whether a notification is one of the declarations'.
bool isDeclarationNotification(const QString &identifier)
{
    // Prefixes are compared, so what follows them in an identifier does not matter. They must stay
    // in step with the identifiers given to the notifications, or opening one would no longer
    // bring up the tab.
    return identifier.startsWith(QLatin1String("auto-urssaf-"))
        || identifier.startsWith(QLatin1String("urssaf-declaration-reminder-month-"));
}

} // namespace

// Creates the model, the form and the settings draft as children, wires them to the store and the
// sheets, and ends with a refresh, because the signals tell only of changes made after this point.
ContributionsState::ContributionsState(AppDataStore *store, SectionServices *services, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_model(new DeclarationsModel(this))
    , m_form(new DeclarationFormState(this))
    , m_settingsDraft(new ContributionSettingsState(this))
{
    registerContributionSheets();
    m_form->setSettings(store->urssafSettings());
    m_form->setChangeHandler([this] { markSheetDirty(declarationSheet); });
    m_settingsDraft->setChangeHandler([this] { markSheetDirty(settingsSheet); });
    m_settingsDraft->setReminderSwitchHandler([](bool enabled) {
        SystemNotifications &notifications = SystemNotifications::current();
        // Permission is asked only when the switch goes on and the question was never answered; an
        // answer already given, yes or no, is left alone.
        if (enabled && notifications.authorizationStatus() == NotificationAuthorization::notDetermined)
            notifications.requestAuthorization({});
    });

    connect(store, &AppDataStore::urssafDeclarationsChanged, this, &ContributionsState::refresh);
    connect(store, &AppDataStore::urssafSettingsChanged, this,
            [this] { m_form->setSettings(m_store->urssafSettings()); });

    // The automatic declaration follows the documents and the receipts book's
    // exclusions; it runs once the change is complete (a session being applied).
    m_automaticRun.setSingleShot(true);
    // A zero interval fires once control is back in the event loop, and starting a single-shot
    // timer again replaces its pending shot. Ten documentsChanged signals within one event
    // therefore give one run, not ten.
    m_automaticRun.setInterval(0);
    connect(&m_automaticRun, &QTimer::timeout, this, &ContributionsState::generateAutomaticURSSAFDeclarations);
    connect(store, &AppDataStore::documentsChanged, this, &ContributionsState::scheduleAutomaticDeclaration);
    // The exclusions are noted before the connection below, so that the first change of an
    // unrelated preference is not taken for a change of the receipts book.
    m_seenExcludedIDs = store->preferences().recipeBookExcludedIDs;
    m_seenExcludedPaymentIDs = store->preferences().recipeBookExcludedEncaissementIDs;
    connect(store, &AppDataStore::preferencesChanged, this, [this] {
        const AppPreferences &preferences = m_store->preferences();
        if (preferences.recipeBookExcludedIDs == m_seenExcludedIDs
            && preferences.recipeBookExcludedEncaissementIDs == m_seenExcludedPaymentIDs)
            return;
        // Without this update, every later change of a preference would still differ from the old
        // lists and start a run.
        m_seenExcludedIDs = preferences.recipeBookExcludedIDs;
        m_seenExcludedPaymentIDs = preferences.recipeBookExcludedEncaissementIDs;
        scheduleAutomaticDeclaration();
    });
    connect(services, &SectionServices::rootAppeared, this, &ContributionsState::scheduleAutomaticDeclaration);
    if (SheetsState *sheets = services->sheets()) {
        connect(sheets, &SheetsState::spotlightHighlightedIDChanged, this, &ContributionsState::highlightChanged);
        // Leaving the sheet, saved or not, removes the copies no declaration took.
        connect(sheets->chain(), &SheetChain::sheetClosed, this, [this](const QString &kind, const QString &) {
            // The chain reports the closing of other sheets too; their closing must not touch the
            // copies of a declaration sheet that is still open.
            if (kind != declarationSheet)
                return;
            // The list is emptied before the store is called, so the next declaration sheet starts
            // with none. It also holds copies that a saved declaration now names; telling those
            // from the unused ones is left to deleteUnusedMediaFiles.
            const QList<QUrl> copies = std::exchange(m_sheetCopies, {});
            m_store->deleteUnusedMediaFiles(QList<std::optional<QUrl>>(copies.cbegin(), copies.cend()));
        });
    }
    connect(&SystemNotifications::current(), &SystemNotifications::activated, this, [this](const QString &identifier) {
        if (isDeclarationNotification(identifier))
            Q_EMIT showRequested();
    });
    refresh();
}

ContributionsState::~ContributionsState() = default;

// An empty function brings the system clock back, since now() tests the clock before calling it.
void ContributionsState::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

QDateTime ContributionsState::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void ContributionsState::refresh()
{
    const QList<URSSAFDeclaration> &list = m_store->urssafDeclarations();
    m_model->setDeclarations(list);
    setHasDeclarations(!list.isEmpty());
}

// Returns a copy, which stays valid when the store's list changes. Text that is not a UUID parses
// to a null id and ends the search at once, so it can't match a record whose own id is null.
std::optional<URSSAFDeclaration> ContributionsState::declarationByID(const QString &declarationID) const
{
    const QUuid id = QUuid::fromString(declarationID);
    if (id.isNull())
        return std::nullopt;
    for (const URSSAFDeclaration &d : m_store->urssafDeclarations()) {
        if (d.id == id)
            return d;
    }
    return std::nullopt;
}

QString ContributionsState::highlightedURSSAFDeclarationID() const
{
    SheetsState *sheets = m_services->sheets();
    return sheets ? sheets->spotlightHighlightedID() : QString();
}

void ContributionsState::presentAlert(const QString &icon, const QString &title, const QString &message)
{
    auto *alert = new AppAlertConfig(icon, QColor(255, 149, 0), title, message);
    alert->addButton(QStringLiteral("OK"), AppDialogButton::Default);
    m_services->presentAlert(alert);
}

void ContributionsState::markSheetDirty(const QString &sheetKind)
{
    SheetsState *sheets = m_services->sheets();
    // The dirty flag is not tied to a kind of sheet, so a change reported while this sheet is
    // closed must not mark another open one as unsaved.
    if (sheets && sheets->chain()->isOpen(sheetKind))
        sheets->unsavedChanges()->setSettingsDirty(true);
}

// The tab ----------------------------------------------------------------------------------------------

void ContributionsState::openNewDeclaration()
{
    SheetsState *sheets = m_services->sheets();
    if (!sheets)
        return;
    m_form->setSettings(m_store->urssafSettings());
    m_form->load(DeclarationForm::newDeclaration(m_store->urssafSettings(), now()), false);
    // A leftover id would make the save replace the declaration edited last instead of adding a
    // new one.
    m_editingID.reset();
    const QString key = sheets->chain()->open(declarationSheet, false, QVariant::fromValue<QObject *>(this));
    // Cleared after the load and the opening, so that the sheet starts as unchanged whatever the
    // change handler reported while the form was filled.
    sheets->unsavedChanges()->setSettingsDirty(false);
    sheets->chain()->setSaveAction(key, [this] { saveUrssafDeclaration(); });
}

void ContributionsState::editURSSAFDeclaration(const QString &declarationID)
{
    const auto declaration = declarationByID(declarationID);
    SheetsState *sheets = m_services->sheets();
    if (!declaration || !sheets)
        return;
    // This id makes the save replace a record in place. An id is kept, not a position, because the
    // list can change while the sheet is open; if the record is gone by then, the save appends the
    // declaration again under the same id.
    m_editingID = declaration->id;
    m_form->setSettings(m_store->urssafSettings());
    m_form->load(DeclarationForm::fromDeclaration(*declaration, now()), true);
    const QString key = sheets->chain()->open(declarationSheet, true, QVariant::fromValue<QObject *>(this));
    sheets->unsavedChanges()->setSettingsDirty(false);
    sheets->chain()->setSaveAction(key, [this] { saveUrssafDeclaration(); });
}

// Flips one of the two flags: paid chooses isPaid with paidDate, otherwise isDeclared with
// declaredDate. An unknown id returns before the edit, so it causes neither a change nor a save.
void ContributionsState::toggleFlag(const QString &declarationID, bool paid)
{
    const QUuid id = QUuid::fromString(declarationID);
    SheetsState *sheets = m_services->sheets();
    if (!sheets || !declarationByID(declarationID))
        return;
    const QDateTime at = now().toUTC();
    m_store->editUrssafDeclarations([&](QList<URSSAFDeclaration> &list) {
        for (URSSAFDeclaration &d : list) {
            if (d.id != id)
                continue;
            bool &flag = paid ? d.isPaid : d.isDeclared;
            std::optional<QDateTime> &date = paid ? d.paidDate : d.declaredDate;
            flag = !flag;
            // The date is set only when the flag goes on and none is stored, and switching off
            // keeps it. A declaration paid on 3 March, switched off and switched on again on 10
            // March still shows 3 March.
            if (flag && !date)
                date = at;
            return;
        }
    });
    sheets->saveConfirmedAction();
}

void ContributionsState::toggleURSSAFPaid(const QString &declarationID)
{
    toggleFlag(declarationID, true);
}

void ContributionsState::toggleURSSAFDeclared(const QString &declarationID)
{
    toggleFlag(declarationID, false);
}

void ContributionsState::deleteURSSAFDeclaration(const QString &declarationID)
{
    const auto declaration = declarationByID(declarationID);
    if (!declaration)
        return;
    auto *alert = new AppAlertConfig(AppAlertConfig::deletionIcon(QStringLiteral("document")), QColor(255, 59, 48),
                                     QStringLiteral("Supprimer la déclaration ?"),
                                     QStringLiteral("La déclaration ") + declaration->periodLabel()
                                         + QStringLiteral(" et ses fichiers joints seront supprimés définitivement."));
    alert->addButton(QStringLiteral("Annuler"), AppDialogButton::Cancel);
    const QPointer<ContributionsState> self(this);
    // Only the id goes into the button's action. The list can change while the alert is up, so
    // performDeletion looks the record up again and takes its files as they are then.
    const QUuid id = declaration->id;
    alert->addButton(QStringLiteral("Supprimer"), AppDialogButton::Destructive, [self, id] {
        if (self)
            self->performDeletion(id);
    });
    m_services->presentAlert(alert);
}

void ContributionsState::performDeletion(const QUuid &id)
{
    SheetsState *sheets = m_services->sheets();
    if (!sheets)
        return;
    // The files and the period are read before the removal, as the record is not there to ask
    // afterwards. When the id is no longer in the list, both stay empty and the removal changes
    // nothing.
    QList<std::optional<QUrl>> files;
    QString period;
    for (const URSSAFDeclaration &d : m_store->urssafDeclarations()) {
        if (d.id == id) {
            files = {d.declarationFileURL, d.paymentFileURL};
            period = d.periodLabel();
            break;
        }
    }
    // A removal the file does not take comes back where it stood, with its
    // files, which go only once a save without them is written.
    StorePutBack previous(m_store);
    // This must come before the edit, since it is the list as it stands here that a failed write
    // brings back.
    previous.keepList(&AppDataStore::urssafDeclarations, &AppDataStore::setUrssafDeclarations);
    m_store->editUrssafDeclarations(
        [&](QList<URSSAFDeclaration> &list) { list.removeIf([&](const URSSAFDeclaration &d) { return d.id == id; }); });
    m_store->deleteUnusedMediaFilesOnceSaved(files);
    const QPointer<ContributionsState> self(this);
    // The second argument, for success, is empty because the row has already left the list and no
    // sheet needs closing. A failure is told with the period noted above.
    sheets->saveConfirmedCreation(previous.putBack(), {}, [self, period](const QString &error) {
        if (self)
            self->m_services->showFeedback(ActionFeedback::make(
                QStringLiteral("Suppression impossible"),
                QStringLiteral("La déclaration %1 n’a pas été supprimée.\n%2").arg(period, error), ActionFeedback::Error));
    });
}

void ContributionsState::openURSSAFAttachments(const QString &declarationID)
{
    const auto declaration = declarationByID(declarationID);
    SheetsState *sheets = m_services->sheets();
    if (!declaration || !sheets)
        return;
    // The viewer works on this copy, so a later edit or deletion in the list does not change what
    // an open viewer names, previews or exports.
    m_viewerDeclaration = declaration;
    setViewerHasDeclaration(true);
    const auto name = [](const std::optional<QUrl> &url) {
        return url ? QFileInfo(url->path()).fileName() : QString();
    };
    setViewerDeclarationFileName(name(declaration->declarationFileURL));
    setViewerPaymentFileName(name(declaration->paymentFileURL));
    sheets->chain()->open(viewerSheet, false, QVariant::fromValue<QObject *>(this));
}

// The declaration sheet ---------------------------------------------------------------------------------

bool ContributionsState::saveUrssafDeclaration()
{
    SheetsState *sheets = m_services->sheets();
    if (!sheets || sheets->isSaving())
        return false;
    // A copy of the form: the loop below rewrites its file slots and passes each new slot back to
    // m_form.
    DeclarationForm form = m_form->form();
    const URSSAFSettings settings = m_store->urssafSettings();
    // The id is settled once, so that the check, the final record and the removal after a failed
    // write all speak of the same declaration. After a failure a new declaration simply gets
    // another id at the next attempt.
    const QUuid id = m_editingID.value_or(QUuid::createUuid());
    // Checks first, so that a refused form copies no file.
    const DeclarationBuild check = buildDeclaration(form, settings, id, now().toUTC());
    if (!check.declaration) {
        presentAlert(QStringLiteral("exclamationmark.triangle.fill"), check.refusalTitle, check.refusalMessage);
        return false;
    }
    // Only the files picked in this sheet are copied; a stored or dropped one
    // is in the media folder already.
    for (Attachment slot : {DeclarationFile, PaymentFile}) {
        DeclarationForm::FileSlot &file = slot == DeclarationFile ? form.declarationFile : form.paymentFile;
        if (file.isEmpty() || file.origin != DeclarationForm::FileOrigin::picked)
            continue;
        const std::optional<QUrl> copy = m_store->importMediaFile(
            file.url, slot == DeclarationFile ? QStringLiteral("urssaf_decl") : QStringLiteral("urssaf_pay"), true);
        if (!copy) {
            // A file refused for its size is told by the store's refusal.
            if (m_store->mediaImportRefusal().isEmpty())
                presentAlert(QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("Copie impossible"),
                             QStringLiteral("Le fichier « ") + QFileInfo(file.url.toLocalFile()).fileName()
                                 + QStringLiteral(" » n'a pas pu être copié dans les fichiers de la session."));
            return false;
        }
        m_sheetCopies.append(*copy);
        // The slot now names the copy and carries the origin of a file already in the media
        // folder. If the other slot's copy or the write then fails, the next attempt skips this
        // file instead of copying it a second time.
        file = {*copy, DeclarationForm::FileOrigin::dropped};
        m_form->setFileSlot(slot == DeclarationFile, file);
    }
    // Built again because the slots now name the copies, whereas the first result still held the
    // paths picked by the user. The settings and the id are those that passed the check, which the
    // dereference relies on.
    const URSSAFDeclaration declaration = *buildDeclaration(form, settings, id, now().toUTC()).declaration;

    QList<std::optional<QUrl>> replaced;
    QList<URSSAFDeclaration> estimates;
    // Turns true when an existing record was replaced in place and stays false when the
    // declaration was appended. It also chooses the way back at the end: the whole former list, or
    // the removal of the new record alone.
    bool stored = false;
    StorePutBack previous(m_store);
    previous.keepList(&AppDataStore::urssafDeclarations, &AppDataStore::setUrssafDeclarations);
    m_store->editUrssafDeclarations([&](QList<URSSAFDeclaration> &list) {
        if (m_editingID) {
            for (URSSAFDeclaration &d : list) {
                if (d.id == declaration.id) {
                    replaced = {d.declarationFileURL, d.paymentFileURL};
                    d = declaration;
                    stored = true;
                    break;
                }
            }
        }
        if (!stored)
            list.append(declaration);
        // Called once the declaration is in the list. The estimates it takes out are kept, because
        // takeBack needs them to undo the change.
        estimates = AutomaticDeclaration::takeCoveredEstimates(list, declaration);
    });
    // The replaced files go once a save without them is written: a failed one puts them back.
    m_store->deleteUnusedMediaFilesOnceSaved(replaced);
    // Set before the write is asked for, so that a callback can only come after it and has the
    // last word on the flag.
    m_form->setIsSaving(true);
    const QPointer<ContributionsState> self(this);
    const auto finish = [self] {
        if (self)
            self->m_form->setIsSaving(false);
    };
    const auto saved = [self, finish] {
        finish();
        if (!self)
            return;
        if (SheetsState *s = self->m_services->sheets())
            s->closeSheetKind(declarationSheet);
    };
    // The sheet stays open with the form as it was typed, so the user can try again.
    const auto failed = [self, finish](const QString &error) {
        finish();
        if (self)
            self->m_services->showFeedback(ActionFeedback::saveFailed(error));
    };
    // A new declaration that was not written leaves the store, and the
    // estimates it replaced come back.
    const QPointer<AppDataStore> store(m_store);
    // Undoes only what this save added, by id, so that changes made to other declarations while
    // the write was running are kept. The estimates return at the end of the list, not at their
    // former places. The store is held through a QPointer because this may run late.
    const std::function<void()> takeBack = [store, id = declaration.id, estimates] {
        if (!store)
            return;
        store->editUrssafDeclarations([&](QList<URSSAFDeclaration> &list) {
            list.removeIf([&](const URSSAFDeclaration &d) { return d.id == id; });
            list.append(estimates);
        });
    };
    // An edited one the file did not take is stored as it was, estimates included.
    return sheets->saveCreation(stored ? previous.putBack() : takeBack, saved, failed);
}

void ContributionsState::prefillFromRecipeBook()
{
    // The year, the frequency and the period come from the form, so the revenue is that of the
    // period chosen in the sheet and not of today's.
    const DeclarationForm form = m_form->form();
    m_form->applyPrefill(recipeBookRevenueByCategory(AccountingData::fromStore(*m_store), form.year, form.frequency,
                                                     form.periodIndex));
}

void ContributionsState::chooseURSSAFAttachment(Attachment slot)
{
    const QPointer<ContributionsState> self(this);
    FilePanels::current().chooseFileToOpen(slotTitle(slot), attachmentFilters, [self, slot](const QUrl &url) {
        // An empty URL leaves the slot as it was, and so does one that is not a local file, since
        // the save reads the file's name through its local path. The panel may also answer after
        // this object is gone, hence the test of self.
        if (!self || url.isEmpty() || !url.isLocalFile())
            return;
        self->m_form->setFileSlot(slot == DeclarationFile, {url, DeclarationForm::FileOrigin::picked});
    });
}

bool ContributionsState::acceptAttachmentDrop(Attachment slot, const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return false;
    // Only the first URL counts, the others are ignored. A folder is turned down by isFile, and a
    // remote address by isLocalFile.
    const QUrl first = urls.first();
    if (!first.isLocalFile() || !QFileInfo(first.toLocalFile()).isFile())
        return false;
    const std::optional<QUrl> copy = m_store->importMediaFile(first, QStringLiteral("urssaf_attach"), true);
    // Noted even though the slot may be replaced or cleared later: this list is how the copy is
    // found again when the sheet closes.
    if (copy)
        m_sheetCopies.append(*copy);
    // When the copy fails the slot is emptied, even if it held a file before. The return value
    // tells that the drop was handled, not that a file was stored.
    m_form->setFileSlot(slot == DeclarationFile,
                        copy ? DeclarationForm::FileSlot{*copy, DeclarationForm::FileOrigin::dropped}
                             : DeclarationForm::FileSlot{});
    return true;
}

void ContributionsState::clearAttachment(Attachment slot)
{
    // Only the slot is emptied. A copy made in this sheet waits in m_sheetCopies until the sheet
    // closes, and the stored file of an edited declaration is handed over for deletion by the save
    // alone.
    m_form->setFileSlot(slot == DeclarationFile, {});
}

// The attachment viewer -------------------------------------------------------------------------------

std::optional<QUrl> ContributionsState::viewerURL(Attachment kind) const
{
    // No URL comes back in three cases: no declaration was opened in the viewer, the slot is
    // empty, or the file lies outside the session's media. Both callers answer all three with the
    // same kind of alert.
    if (!m_viewerDeclaration)
        return std::nullopt;
    const std::optional<QUrl> &url =
        kind == DeclarationFile ? m_viewerDeclaration->declarationFileURL : m_viewerDeclaration->paymentFileURL;
    // A session from elsewhere may name any file: only its own media are opened.
    if (!url || !m_store->relativeMediaPath(*url))
        return std::nullopt;
    return url;
}

void ContributionsState::previewAttachment(Attachment kind)
{
    const std::optional<QUrl> url = viewerURL(kind);
    SheetsState *sheets = m_services->sheets();
    if (!sheets)
        return;
    if (!url) {
        presentAlert(QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("Fichier indisponible"),
                     QStringLiteral("Ce fichier ne fait pas partie des fichiers de la session."));
        return;
    }
    // The preview is stacked over the viewer while that one is open; without an open viewer there
    // is no key to stack on and it opens by itself.
    const QString parent = sheets->chain()->keyOf(viewerSheet);
    if (parent.isEmpty())
        sheets->chain()->open(previewSheet, false, *url);
    else
        sheets->chain()->openOver(parent, previewSheet, *url);
}

QUrl ContributionsState::previewURL(const QString &sheetKey) const
{
    SheetsState *sheets = m_services->sheets();
    if (!sheets)
        return {};
    // The payload is checked against the media folder again because this is the address the sheet
    // displays. An invalid variant converts to an empty URL.
    const QUrl url = sheets->chain()->payload(sheetKey).toUrl();
    return m_store->relativeMediaPath(url) ? url : QUrl();
}

void ContributionsState::exportAttachmentAs(Attachment kind)
{
    const std::optional<QUrl> url = viewerURL(kind);
    if (!url) {
        presentAlert(QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("Export impossible"),
                     QStringLiteral("Ce fichier ne fait pas partie des fichiers de la session."));
        return;
    }
    // The path is taken before the panel opens, so the file exported is the one asked for even if
    // the viewer has moved to another declaration by the time a target is chosen.
    const QString source = url->toLocalFile();
    const QPointer<ContributionsState> self(this);
    FilePanels::current().chooseSaveLocation(
        QStringLiteral("Enregistrer sous…"), QFileInfo(source).fileName(),
        {QStringLiteral("PDF (*.pdf)"), QStringLiteral("Tous les fichiers (*)")}, [self, source](const QUrl &target) {
            if (!self || target.isEmpty())
                return;
            QString reason;
            QFile in(source);
            // QSaveFile writes to a temporary file and puts it in place only at commit, so a
            // failed export leaves a file already at the target as it was. In the chain below each
            // step runs only if the one before succeeded, and the first failure gives the reason.
            QSaveFile out(target.toLocalFile());
            if (!in.open(QIODevice::ReadOnly))
                reason = in.errorString();
            else if (!out.open(QIODevice::WriteOnly))
                reason = out.errorString();
            else if (out.write(in.readAll()) < 0 || !out.commit())
                reason = out.errorString();
            if (!reason.isEmpty())
                self->presentAlert(QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("Export impossible"),
                                   QStringLiteral("Le fichier n'a pas pu être enregistré : ") + reason);
        });
}

// The contribution settings sheet ----------------------------------------------------------------------

void ContributionsState::openSettings()
{
    SheetsState *sheets = m_services->sheets();
    if (!sheets)
        return;
    // Read from the store at each opening, so that a draft abandoned earlier does not come back.
    m_settingsDraft->load(m_store->urssafSettings());
    const QString key = sheets->chain()->open(settingsSheet, false, QVariant::fromValue<QObject *>(this));
    sheets->unsavedChanges()->setSettingsDirty(false);
    sheets->chain()->setSaveAction(key, [this] { saveUrssafSettings(); });
}

bool ContributionsState::saveUrssafSettings()
{
    SheetsState *sheets = m_services->sheets();
    // The draft's own flag is asked here, not the sheets' isSaving as for a declaration: a second
    // press during this save is refused, but another save under way is no reason to refuse.
    if (!sheets || m_settingsDraft->isSaving())
        return false;
    // A copy, so that the reminders are later set from the values handed to the store, even if a
    // field is edited while the write runs.
    const URSSAFSettings draft = m_settingsDraft->draft();
    // Settings the file never held go back; a colour changed meanwhile stays.
    StorePutBack previous(m_store);
    // The former settings have to be kept before setUrssafSettings replaces them, or there would
    // be nothing to go back to.
    previous.keepValue(&AppDataStore::urssafSettings, &AppDataStore::setUrssafSettings);
    m_store->setUrssafSettings(draft);
    m_settingsDraft->setIsSaving(true);
    const QPointer<ContributionsState> self(this);
    sheets->saveConfirmedCreation(
        previous.putBack(),
        [self, draft] {
            // Every save of the settings reschedules the reminders, once the file holds them.
            DeclarationReminders::reset(SystemNotifications::current(), draft);
            // Tested only after the reminders are reset: they must follow the written settings
            // even when this object is gone, which is why the draft is captured by value.
            if (!self)
                return;
            self->m_settingsDraft->setIsSaving(false);
            if (SheetsState *s = self->m_services->sheets())
                s->closeSheetKind(settingsSheet);
        },
        [self](const QString &error) {
            if (!self)
                return;
            self->m_settingsDraft->setIsSaving(false);
            self->m_services->showFeedback(ActionFeedback::saveFailed(error));
        });
    // True means that the save was started; whether the file took it is known only in the two
    // callbacks.
    return true;
}

// The automatic monthly declaration ---------------------------------------------------------------------

void ContributionsState::scheduleAutomaticDeclaration()
{
    // An answer on its way is about records older than these.
    ++m_automaticGeneration;
    m_automaticRun.start();
}

void ContributionsState::generateAutomaticURSSAFDeclarations()
{
    // With 4999 documents the run is made here at once; from 5000 on it goes to the pool.
    if (m_store->documents().size() < backgroundDeclarationDocuments) {
        applyAutomaticRun(AutomaticDeclaration::run(AccountingData::fromStore(*m_store), now()));
        return;
    }
    // Over many invoices the month's revenue is worked out on the pool (tens
    // of milliseconds of the interface thread as the session was entered);
    // an answer about records or declarations changed since is dropped, and
    // the run made again.
    if (m_automaticWaiting) {
        // One pool run at a time: a request made meanwhile is only noted, so three of them still
        // lead to a single further run.
        m_automaticAgain = true;
        return;
    }
    m_automaticWaiting = true;
    m_automaticAgain = false;
    const quint64 generation = m_automaticGeneration;
    // The worker reads this snapshot and never the store, which belongs to the interface thread.
    // The answer below uses the same snapshot to see whether the declarations have changed since.
    auto data = std::make_shared<const AccountingData>(AccountingData::fromStore(*m_store));
    // The time is taken while the lambda is built, on the calling thread, so the clock function is
    // not called from the pool.
    Pool::run(
        this, [data, at = now()] { return AutomaticDeclaration::run(*data, at); },
        [this, generation, data](const AutomaticDeclaration::Run &run) {
            // Has to come first: with the flag still set, the repeated call below would only note
            // a request and return, and no run would be left to answer it.
            m_automaticWaiting = false;
            // Two tests, as each misses something. The number rises with changes of documents and
            // exclusions, but an edit of a declaration, such as marking it paid, does not schedule
            // a run and shows only in the comparison of the lists.
            const bool current = generation == m_automaticGeneration
                && m_store->urssafDeclarations() == data->urssafDeclarations;
            // Comes after the comparison, which is the last use of the snapshot here.
            Background::release(data);
            if (!current || m_automaticAgain) {
                m_automaticAgain = false;
                generateAutomaticURSSAFDeclarations();
                return;
            }
            applyAutomaticRun(run);
        });
}

void ContributionsState::applyAutomaticRun(const AutomaticDeclaration::Run &run)
{
    if (run.action == AutomaticDeclaration::Action::none)
        return;
    // The whole list is replaced, so a result worked out from older declarations would undo edits
    // made since; the pool's answer is compared with the current list for that reason. The signal
    // urssafDeclarationsChanged is connected to refresh alone, so storing the result does not set
    // off another run.
    m_store->setUrssafDeclarations(run.declarations);
    // Only a newly created declaration is announced; any other action that changed the list is
    // stored and saved without a notification.
    if (run.action == AutomaticDeclaration::Action::created)
        SystemNotifications::current().addIfAuthorized(AutomaticDeclaration::notification(run.year, run.month));
    m_services->saveOwnChangeInBackground();
}
