/*
 * Runs the settings sheets for activities, documents, stock and tags, from opening to save. The
 * base class drives the cycle: present loads a baseline from the store and a working draft, each
 * edit ends in edited, which compares the two to set the dirty state, and save writes the draft
 * into the store and hands the sheet chain a function that takes it back. Subclasses supply
 * loadDrafts, applyDrafts and draftsDiffer, and keep part of their draft inside TagListEditorModel
 * objects. The unsaved-changes flag is shared with the other sheets through SheetsState, so a
 * sheet must be presented under its key before edits can reach that flag.
 */
#include "settings_sheets.h"

#include "components/action_feedback.h"
#include "components/tag_list_editor_model.h"
#include "components/unsaved_changes.h"
#include "mainwindow/file_panels.h"
#include "mainwindow/section_services.h"
#include "model/cached_image_provider.h"
#include "model/enums.h"
#include "pickers/custom_image.h"
#include "platform/symbols.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"

#include <QTimer>

namespace {

// Writes identifiers without braces, the form the maps below expose. QUuid::fromString reads that
// form back, so a text taken from a map can be passed to the editing methods as it is.
QStringList plainIdTexts(const QList<QUuid> &ids)
{
    QStringList texts;
    for (const QUuid &id : ids)
        texts << id.toString(QUuid::WithoutBraces);
    return texts;
}

// Each identifier once, in the order given; texts that are no identifier are left out.
QList<QUuid> idList(const QStringList &texts)
{
    QList<QUuid> ids;
    for (const QString &text : texts) {
        const QUuid id = QUuid::fromString(text);
        // A text that does not parse gives a null QUuid, so this one test drops bad texts as well
        // as null identifiers. With texts A, "x", A, B the result is A, B.
        if (!id.isNull() && !ids.contains(id))
            ids << id;
    }
    return ids;
}

// The entry a row edits: the one at its position when it has the row's
// identifier, else the first with that identifier; -1 when it is gone.
template<class T>
int entryIndex(const QList<T> &list, int row, const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    // The position is tried first because a list may hold the same identifier twice. With
    // identifiers A, B, A, row 2 and A give 2, whereas a search alone would give 0 and edit the
    // wrong row.
    if (row >= 0 && row < list.size() && list.at(row).id == uuid)
        return row;
    // Reached when the row is out of date, after a move or a removal for instance, or when the
    // caller passes -1 because it knows only the identifier.
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).id == uuid)
            return i;
    }
    return -1;
}

} // namespace

// SettingsSheetBase ---------------------------------------------------------------------------

SettingsSheetBase::SettingsSheetBase(AppDataStore *store, SectionServices *services, const QString &kind, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_kind(kind)
{
}

// Null when the sheet was built without services, so callers test the result before using the
// chain or the flag.
SheetsState *SettingsSheetBase::sheets() const
{
    return m_services ? m_services->sheets() : nullptr;
}

// Counts only the saves started by this sheet; saves begun elsewhere in the application do not
// make it busy.
bool SettingsSheetBase::isSaving() const
{
    return m_ownSaves > 0;
}

// Opens the sheet under a key, dropping whatever draft it held. The key is set first because the
// later steps and the delayed turn compare against it, and the drafts are loaded before
// draftChanged so that listeners read the new values.
void SettingsSheetBase::present(const QString &key)
{
    setSheetKey(key);
    loadDrafts();
    setDirty(false);
    setLoading(m_usesLoadingTurn);
    setOpenSection(QString());
    Q_EMIT draftChanged();
    if (sheets()) {
        // The chain keeps this callback under the key and may call it after the sheet has been
        // destroyed, hence the guarded pointer instead of a bare this.
        const QPointer<SettingsSheetBase> self(this);
        // The guard's "Enregistrer": the sheet closes once the file is written.
        sheets()->chain()->setSaveAction(key, [self] {
            if (self)
                self->save();
        });
        sheets()->unsavedChanges()->setSettingsDirty(false);
    }
    // A zero timer runs once control is back in the event loop, which lets the loading state show
    // first. With this as its context, the call is dropped if the sheet is destroyed before then.
    QTimer::singleShot(0, this, [this, key] {
        // The sheet may have been closed or presented under another key in the meantime; that
        // later state must not be overwritten by this turn.
        if (sheetKey() != key)
            return;
        setLoading(false);
        // Compared again instead of assumed unchanged, so an edit made before this turn still
        // counts as unsaved.
        setDirty(draftsDiffer());
        if (sheets())
            sheets()->unsavedChanges()->setSettingsDirty(dirty());
    });
}

// At most one section is open: opening one replaces the other, and toggling the open one leaves
// the empty key, which stands for none.
void SettingsSheetBase::toggleSection(const QString &key)
{
    setOpenSection(openSection() == key ? QString() : key);
}

// Every change to a draft must end here, after the draft has its new value, because the dirty
// state comes from a fresh comparison. Typing a value and then restoring the old one therefore
// makes the sheet unmodified again.
void SettingsSheetBase::edited()
{
    setDirty(draftsDiffer());
    // The shared flag describes the sheet on top of the chain. A sheet lying under another one
    // updates only its own dirty state and leaves the flag to the one above.
    if (sheets() && !sheetKey().isEmpty() && sheets()->chain()->topKey() == sheetKey())
        sheets()->unsavedChanges()->setSettingsDirty(dirty());
    Q_EMIT draftChanged();
}

// Starts a save and returns before its outcome is known: true means that the save was handed over,
// not that the file is written. False means that there is no store or chain, or that a save of
// this sheet is still running, and then the store is left untouched.
bool SettingsSheetBase::save()
{
    if (!m_store || !sheets() || isSaving())
        return false;
    // The store holds the new values from this line on. The returned function carries the former
    // ones and is the only way back to them, so it must be passed on with the save.
    std::function<void()> takeBack = applyDrafts();
    const QPointer<SettingsSheetBase> self(this);
    // Copied because the sheet may be presented under another key before the save ends; the
    // callbacks must close the sheet that was saved.
    const QString key = sheetKey();
    // Shared by both outcomes, and to be called once per save so that the counter returns to its
    // former value. It returns false when the sheet no longer exists, and the caller must then not
    // touch self.
    const auto finished = [self] {
        if (!self)
            return false;
        --self->m_ownSaves;
        Q_EMIT self->savingChanged();
        return true;
    };
    // A confirmed action: written after any save running, never refused.
    ++m_ownSaves;
    Q_EMIT savingChanged();
    // The counter is raised before this call, so it is already right even if a callback were to
    // run before the call returns.
    sheets()->saveConfirmedCreation(
        std::move(takeBack),
        [self, key, finished] {
            if (!finished())
                return;
            if (self->sheets()) {
                // The flag is cleared before the sheet is closed, so that closing does not meet
                // changes still marked as unsaved.
                self->sheets()->unsavedChanges()->setSettingsDirty(false);
                self->sheets()->chain()->closeSheet(key);
            }
            // Skipped when the sheet already serves another key; clearing it would cut that new
            // session off from edited and requestClose.
            if (self->sheetKey() == key)
                self->setSheetKey(QString());
        },
        [self, finished](const QString &error) {
            // On failure the sheet stays open with its key and its draft, so the user can try
            // again after reading the message.
            if (!finished())
                return;
            if (self->m_services)
                self->m_services->showFeedback(ActionFeedback::saveFailed(error));
        });
    return true;
}

// Asks the chain to close instead of closing directly, which leaves the chain the chance to deal
// with unsaved changes. Without a key the sheet is not open and nothing happens.
void SettingsSheetBase::requestClose()
{
    if (sheets() && !sheetKey().isEmpty())
        sheets()->chain()->requestClose(sheetKey());
}

// ProjectSettingsSheet -------------------------------------------------------------------------

ProjectSettingsSheet::ProjectSettingsSheet(AppDataStore *store, SectionServices *services, QObject *parent)
    : SettingsSheetBase(store, services, QStringLiteral("projectSettings"), parent)
    , m_statuses(new TagListEditorModel(this))
    , m_clientTags(new TagListEditorModel(this))
    , m_personalTags(new TagListEditorModel(this))
{
    // The three lists live in their models, so edits made there reach the dirty check only through
    // these connections.
    for (TagListEditorModel *model : {m_statuses, m_clientTags, m_personalTags})
        connect(model, &TagListEditorModel::edited, this, &ProjectSettingsSheet::edited);
    if (store)
        connect(store, &AppDataStore::projectTypeOptionsChanged, this, &ProjectSettingsSheet::savedTitlesChanged);
}

// Reads the title saved in the store, not the one being typed; it moves when the store announces
// new type options. categoryTitle gives the draft's title instead.
QString ProjectSettingsSheet::firstCategoryTitle() const
{
    return m_store ? SettingsRules::categoryTitle(m_store->projectTypeOptions(), 0) : QStringLiteral("Clients");
}

QString ProjectSettingsSheet::secondCategoryTitle() const
{
    return m_store ? SettingsRules::categoryTitle(m_store->projectTypeOptions(), 1) : QStringLiteral("Autre");
}

// The title as typed in the draft, blank or not; the default titles come in only when the draft is
// loaded or applied. An index out of range gives an empty text.
QString ProjectSettingsSheet::categoryTitle(int index) const
{
    return index >= 0 && index < m_typeOptions.size() ? m_typeOptions.at(index) : QString();
}

void ProjectSettingsSheet::setCategoryTitle(int index, const QString &title)
{
    // An unchanged title stops here, so a field that writes back the value it has just been given
    // does not start another round of signals.
    if (index < 0 || index >= m_typeOptions.size() || m_typeOptions.at(index) == title)
        return;
    m_typeOptions[index] = title;
    edited();
}

// Gathers the draft from the titles and the three models. The values follow the field order of
// ProjectSettingsDraft; three of them have the same type, so swapping two lists would still
// compile and would save tags in the wrong place.
SettingsRules::ProjectSettingsDraft ProjectSettingsSheet::draft() const
{
    return {m_typeOptions, m_statuses->tagList(), m_clientTags->tagList(), m_personalTags->tagList()};
}

// Sets the baseline and the editable copies from the same load, so that they start out equal. The
// protected and the name-locked statuses are two separate sets here, both read from the store.
void ProjectSettingsSheet::loadDrafts()
{
    if (!m_store)
        return;
    m_loaded = SettingsRules::loadProjectSettings(*m_store);
    m_typeOptions = m_loaded.typeOptions;
    m_statuses->setTagList(m_loaded.statuses);
    m_statuses->setProtectedIDs(m_store->protectedProjectStatusIDs());
    m_statuses->setNameLockedIDs(m_store->nameLockedProjectStatusIDs());
    m_clientTags->setTagList(m_loaded.clientTags);
    m_personalTags->setTagList(m_loaded.personalTags);
}

std::function<void()> ProjectSettingsSheet::applyDrafts()
{
    // The take-back function may run after the store has been destroyed, so it holds a guarded
    // pointer and tests it first.
    const QPointer<AppDataStore> store(m_store);
    // A renamed status renames it in the activities too.
    const QList<ProjectItem> projects = m_store->projects();
    // These copies must be taken before applyProjectSettings, which changes the same lists; taken
    // later, they would bring back the new values.
    const QStringList typeOptions = m_store->projectTypeOptions();
    const QStringList statusOptions = m_store->projectStatusOptions();
    const QList<TagItem> statuses = m_store->projectStatuses();
    const QSet<QUuid> protectedIDs = m_store->protectedProjectStatusIDs();
    const QSet<QUuid> nameLockedIDs = m_store->nameLockedProjectStatusIDs();
    const QList<TagItem> clientTags = m_store->clientProjectTags();
    const QList<TagItem> personalTags = m_store->personalProjectTags();
    SettingsRules::applyProjectSettings(*m_store, draft());
    return [=] {
        if (!store)
            return;
        // Starts from the projects as they are when the save is taken back, not from the old list,
        // so other changes made to them since then are kept.
        QList<ProjectItem> now = store->projects();
        bool renamed = false;
        for (qsizetype i = 0; i < now.size() && i < projects.size(); ++i) {
            // Only the status is put back, and only where the same project still stands at the
            // same position; the identifier test keeps a status from landing on another project.
            // If a rename turned "A" into "B" on project 3, only project 3 gets "A" again.
            if (now.at(i).id == projects.at(i).id && now.at(i).status != projects.at(i).status) {
                now[i].status = projects.at(i).status;
                renamed = true;
            }
        }
        // The list is set again only when a status was put back, which spares the store a needless
        // change.
        if (renamed)
            store->setProjects(now);
        store->setProjectTypeOptions(typeOptions);
        store->setProjectStatusOptions(statusOptions);
        store->setProjectStatuses(statuses);
        store->setProtectedProjectStatusIDs(protectedIDs);
        store->setNameLockedProjectStatusIDs(nameLockedIDs);
        store->setClientProjectTags(clientTags);
        store->setPersonalProjectTags(personalTags);
    };
}

bool ProjectSettingsSheet::draftsDiffer() const
{
    return !(draft() == m_loaded);
}

// DocumentSettingsSheet ------------------------------------------------------------------------

namespace {

using CompanyField = QString CompanySettings::*;
// Links the field names used by companyMap and setCompanyField to members of CompanySettings. A
// text field has to be listed here to be shown and edited through those two methods; the table is
// built once, on first use.
const QHash<QString, CompanyField> &companyFields()
{
    static const QHash<QString, CompanyField> fields{
        {QStringLiteral("displayName"), &CompanySettings::displayName},
        {QStringLiteral("ownerName"), &CompanySettings::ownerName},
        {QStringLiteral("legalStatus"), &CompanySettings::legalStatus},
        {QStringLiteral("siret"), &CompanySettings::siret},
        {QStringLiteral("addressLine1"), &CompanySettings::addressLine1},
        {QStringLiteral("addressLine2"), &CompanySettings::addressLine2},
        {QStringLiteral("tvaNote"), &CompanySettings::tvaNote},
        {QStringLiteral("latePenaltyText"), &CompanySettings::latePenaltyText},
        {QStringLiteral("additionalLegalText"), &CompanySettings::additionalLegalText},
        {QStringLiteral("bankName"), &CompanySettings::bankName},
        {QStringLiteral("bankIBAN"), &CompanySettings::bankIBAN},
        {QStringLiteral("bankBIC"), &CompanySettings::bankBIC},
        {QStringLiteral("bankAccountName"), &CompanySettings::bankAccountName},
        {QStringLiteral("lateChargeLineTitle"), &CompanySettings::lateChargeLineTitle},
        {QStringLiteral("lateChargeLineDescription"), &CompanySettings::lateChargeLineDescription},
    };
    return fields;
}

using RecipeField = QString AccountingRecipeSettings::*;
// The same arrangement for the receipts-book block. Some names, such as "siret", occur in both
// tables but lead to different structures, so the two blocks are edited independently.
const QHash<QString, RecipeField> &recipeFields()
{
    static const QHash<QString, RecipeField> fields{
        {QStringLiteral("companyName"), &AccountingRecipeSettings::companyName},
        {QStringLiteral("ownerName"), &AccountingRecipeSettings::ownerName},
        {QStringLiteral("legalStatus"), &AccountingRecipeSettings::legalStatus},
        {QStringLiteral("siret"), &AccountingRecipeSettings::siret},
        {QStringLiteral("addressLine1"), &AccountingRecipeSettings::addressLine1},
        {QStringLiteral("addressLine2"), &AccountingRecipeSettings::addressLine2},
        {QStringLiteral("title"), &AccountingRecipeSettings::title},
    };
    return fields;
}

} // namespace

DocumentSettingsSheet::DocumentSettingsSheet(AppDataStore *store, SectionServices *services, QObject *parent)
    : SettingsSheetBase(store, services, QStringLiteral("documentSettings"), parent)
    , m_quoteStatuses(new TagListEditorModel(this))
    , m_invoiceStatuses(new TagListEditorModel(this))
{
    for (TagListEditorModel *model : {m_quoteStatuses, m_invoiceStatuses})
        connect(model, &TagListEditorModel::edited, this, &DocumentSettingsSheet::edited);
}

// Reads each listed member through its pointer. The hash has no fixed order, but QVariantMap sorts
// by key, so the result does not depend on it.
QVariantMap DocumentSettingsSheet::companyMap() const
{
    QVariantMap map;
    for (auto it = companyFields().cbegin(); it != companyFields().cend(); ++it)
        map.insert(it.key(), m_draft.company.*(it.value()));
    return map;
}

QVariantMap DocumentSettingsSheet::recipeMap() const
{
    QVariantMap map;
    for (auto it = recipeFields().cbegin(); it != recipeFields().cend(); ++it)
        map.insert(it.key(), m_draft.recipe.*(it.value()));
    return map;
}

// Gives the image source of the logo as the draft would leave it, so a choice or a removal shows
// before it is saved. Empty text means no logo.
QString DocumentSettingsSheet::logoSource() const
{
    if (!m_store)
        return QString();
    const std::optional<QUrl> logo = SettingsRules::draftLogo(m_draft, m_store->preferences());
    return logo ? CachedImageProvider::source(*logo) : QString();
}

bool DocumentSettingsSheet::offersLogoRemoval() const
{
    return m_store && SettingsRules::offersLogoRemoval(m_draft, m_store->preferences());
}

// Builds the presets in their fixed order, then the user's own methods by name. The selected state
// is looked up in the draft for each card, so the cards have to be read again after a toggle.
QVariantList DocumentSettingsSheet::paymentMethodCards() const
{
    QVariantList cards;
    const auto card = [&](const QString &name, const QString &icon, bool custom) {
        cards << QVariantMap{{QStringLiteral("name"), name},
                             {QStringLiteral("icon"), icon},
                             {QStringLiteral("selected"), SettingsRules::acceptsPaymentMethod(m_draft.company, name)},
                             {QStringLiteral("custom"), custom}};
    };
    for (const SettingsRules::PaymentMethodPreset &preset : SettingsRules::paymentMethodPresets())
        card(preset.name, preset.icon, false);
    for (const QString &name : SettingsRules::customPaymentMethodNames(m_draft.company))
        card(name, m_draft.company.customPaymentMethodIcons.value(name), true);
    return cards;
}

void DocumentSettingsSheet::setCompanyField(const QString &field, const QString &value)
{
    // An unknown field name is ignored, as is a value equal to the current one; neither marks the
    // sheet as changed.
    const auto found = companyFields().constFind(field);
    if (found == companyFields().cend() || m_draft.company.*(found.value()) == value)
        return;
    m_draft.company.*(found.value()) = value;
    edited();
}

void DocumentSettingsSheet::setRecipeField(const QString &field, const QString &value)
{
    const auto found = recipeFields().constFind(field);
    if (found == recipeFields().cend() || m_draft.recipe.*(found.value()) == value)
        return;
    m_draft.recipe.*(found.value()) = value;
    edited();
}

void DocumentSettingsSheet::chooseInvoiceLogo()
{
    // The panel answers through a callback, possibly after the sheet has been destroyed. An empty
    // URL, as when nothing was chosen, leaves the draft as it was.
    const QPointer<DocumentSettingsSheet> self(this);
    FilePanels::current().chooseFileToOpen(
        QStringLiteral("Choisir un logo"),
        {QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.svg *.tif *.tiff *.heic)")},
        [self](const QUrl &url) {
            if (self && !url.isEmpty())
                self->useLogoFile(url);
        });
}

// Imports the file first and keeps the URL of the copy in the draft, so the logo does not depend
// on the user's original file. When the import gives no URL, the method returns false and the
// previous logo stays.
bool DocumentSettingsSheet::useLogoFile(const QUrl &file)
{
    if (!m_store)
        return false;
    const CustomImage::Imported copy = CustomImage::import(*m_store, file, QStringLiteral("invoice_logo"));
    if (copy.url.isEmpty())
        return false;
    SettingsRules::chooseLogo(m_draft, copy.url);
    edited();
    return true;
}

void DocumentSettingsSheet::removeInvoiceLogo()
{
    SettingsRules::removeLogo(m_draft);
    edited();
}

// The argument selected is the state before the click, not the wanted one: true switches the
// method off, false adds it at the end of the accepted ones.
void DocumentSettingsSheet::togglePaymentMethod(const QString &name, bool selected)
{
    SettingsRules::togglePaymentMethod(m_draft.company, name, selected);
    edited();
}

bool DocumentSettingsSheet::addCustomPaymentMethod()
{
    // A refused name returns before the input fields are reset, so the user can correct what was
    // typed. After a success, the name is emptied and the icon goes back to the default.
    if (!SettingsRules::addCustomPaymentMethod(m_draft.company, newPaymentMethodDraft(), newPaymentMethodIconDraft()))
        return false;
    setNewPaymentMethodDraft(QString());
    setNewPaymentMethodIconDraft(SettingsRules::defaultCustomPaymentIcon());
    edited();
    return true;
}

void DocumentSettingsSheet::removeCustomPaymentMethod(const QString &name)
{
    SettingsRules::removeCustomPaymentMethod(m_draft.company, name);
    edited();
}

void DocumentSettingsSheet::selectPaymentMethodIcon(const QString &symbol)
{
    setNewPaymentMethodIconDraft(symbol);
}

// The status lists inside m_draft stay as they were loaded, because edits to them go to the two
// models. Comparing or saving must use this merged copy; m_draft alone would lose every status
// edit.
SettingsRules::DocumentSettingsDraft DocumentSettingsSheet::currentDraft() const
{
    SettingsRules::DocumentSettingsDraft draft = m_draft;
    draft.quoteStatuses = m_quoteStatuses->tagList();
    draft.invoiceStatuses = m_invoiceStatuses->tagList();
    return draft;
}

void DocumentSettingsSheet::loadDrafts()
{
    if (!m_store)
        return;
    m_loaded = SettingsRules::loadDocumentSettings(*m_store);
    m_draft = m_loaded;
    m_quoteStatuses->setTagList(m_loaded.quoteStatuses);
    m_quoteStatuses->setProtectedIDs(m_store->protectedQuoteStatusIDs());
    // The protected set also serves as the name-locked set, so a protected quote status can be
    // neither deleted nor renamed; the invoice statuses are treated alike.
    m_quoteStatuses->setNameLockedIDs(m_store->protectedQuoteStatusIDs());
    m_invoiceStatuses->setTagList(m_loaded.invoiceStatuses);
    m_invoiceStatuses->setProtectedIDs(m_store->protectedInvoiceStatusIDs());
    m_invoiceStatuses->setNameLockedIDs(m_store->protectedInvoiceStatusIDs());
}

std::function<void()> DocumentSettingsSheet::applyDrafts()
{
    const QPointer<AppDataStore> store(m_store);
    const QList<TagItem> quoteStatuses = m_store->quoteStatuses();
    const QList<TagItem> invoiceStatuses = m_store->invoiceStatuses();
    const CompanySettings company = m_store->companySettings();
    // Of the preferences only the logo is remembered, since it is the only one this draft carries.
    const std::optional<QUrl> logo = m_store->preferences().invoiceLogoURL;
    const AccountingRecipeSettings recipe = m_store->accountingRecipeSettings();
    SettingsRules::applyDocumentSettings(*m_store, currentDraft());
    return [=] {
        if (!store)
            return;
        store->setQuoteStatuses(quoteStatuses);
        store->setInvoiceStatuses(invoiceStatuses);
        store->setCompanySettings(company);
        // Reads the current preferences and replaces just the logo, so another preference changed
        // while the save was running is not undone.
        AppPreferences preferences = store->preferences();
        preferences.invoiceLogoURL = logo;
        store->setPreferences(preferences);
        store->setAccountingRecipeSettings(recipe);
    };
}

bool DocumentSettingsSheet::draftsDiffer() const
{
    // Every field counts, the receipts-book block and the removal of the logo included.
    return !(currentDraft() == m_loaded);
}

// StockSettingsSheet ----------------------------------------------------------------------------

StockSettingsSheet::StockSettingsSheet(AppDataStore *store, SectionServices *services,
                                       std::function<QString()> stockMenuName, QObject *parent)
    : SettingsSheetBase(store, services, QStringLiteral("stockSettings"), parent)
    , m_tags(new TagListEditorModel(this))
    , m_stockMenuName(std::move(stockMenuName))
{
    // Unlike the other sheets, this one copies the tags into its draft at each edit, because
    // tagChoices, tagCount and addSubTag read them there. The copy comes before edited, whose
    // comparison looks at m_draft.
    connect(m_tags, &TagListEditorModel::edited, this, [this] {
        m_draft.tags = m_tags->tagList();
        edited();
    });
}

// An override wins over the menu name: "dépenses" gives "Paramètres dépenses". Without one, a menu
// named "Stock" gives "Paramètres stock", and the same text results when no menu function was
// supplied.
QString StockSettingsSheet::title() const
{
    return SettingsRules::stockSettingsTitle(m_overrideTitle, m_stockMenuName ? m_stockMenuName() : QStringLiteral("Stock"));
}

// The title is a matter of display and not part of the draft, so setting it does not mark the
// sheet as changed.
void StockSettingsSheet::setOverrideTitle(const std::optional<QString> &title)
{
    m_overrideTitle = title;
    Q_EMIT titleChanged();
}

// The keys are the field names that stepThreshold and setLabel accept, so a view can pass back the
// key it has read. The thresholds are narrowed from 64 bits to int for the view.
QVariantMap StockSettingsSheet::settingsMap() const
{
    const StockSettings &s = m_draft.settings;
    return {{QStringLiteral("outOfStockThreshold"), int(s.outOfStockThreshold)},
            {QStringLiteral("lowStockThreshold"), int(s.lowStockThreshold)},
            {QStringLiteral("labelCategories"), s.labelCategories},
            {QStringLiteral("labelSubCategories"), s.labelSubCategories},
            {QStringLiteral("labelTags"), s.labelTags},
            {QStringLiteral("labelSubTags"), s.labelSubTags}};
}

QVariantList StockSettingsSheet::categoryMaps() const
{
    QVariantList list;
    for (const StockCategoryItem &category : m_draft.categories)
        list << QVariantMap{{QStringLiteral("id"), category.id.toString(QUuid::WithoutBraces)},
                            {QStringLiteral("name"), category.name},
                            {QStringLiteral("tagIDs"), plainIdTexts(category.tagIDs)}};
    return list;
}

QVariantList StockSettingsSheet::subCategoryMaps() const
{
    QVariantList list;
    for (const StockSubCategoryItem &entry : m_draft.subCategories)
        list << QVariantMap{{QStringLiteral("id"), entry.id.toString(QUuid::WithoutBraces)},
                            {QStringLiteral("name"), entry.name},
                            {QStringLiteral("categoryIDs"), plainIdTexts(entry.categoryIDs)}};
    return list;
}

// The colour is given as its raw text, the form setSubTagColor turns back into a colour.
QVariantList StockSettingsSheet::subTagMaps() const
{
    QVariantList list;
    for (const StockSubTag &entry : m_draft.subTags)
        list << QVariantMap{{QStringLiteral("id"), entry.id.toString(QUuid::WithoutBraces)},
                            {QStringLiteral("name"), entry.name},
                            {QStringLiteral("parentTagIDs"), plainIdTexts(entry.parentTagIDs)},
                            {QStringLiteral("colorOption"), rawValue(entry.color)}};
    return list;
}

// Offers the draft's categories as parents, so one added a moment ago can be chosen before
// anything is saved.
QVariantList StockSettingsSheet::categoryChoices() const
{
    QVariantList list;
    for (const StockCategoryItem &category : m_draft.categories)
        list << QVariantMap{{QStringLiteral("id"), category.id.toString(QUuid::WithoutBraces)},
                            {QStringLiteral("title"), category.name}};
    return list;
}

QVariantList StockSettingsSheet::tagChoices() const
{
    QVariantList list;
    for (const TagItem &tag : m_draft.tags)
        list << QVariantMap{{QStringLiteral("id"), tag.id.toString(QUuid::WithoutBraces)},
                            {QStringLiteral("title"), tag.name},
                            {QStringLiteral("colorOption"), rawValue(tag.color)}};
    return list;
}

int StockSettingsSheet::tagCount() const
{
    return int(m_draft.tags.size());
}

// The values follow the field order of StockThresholdCard. The first is the key to hand to
// stepThreshold, and the last two are the limits of the threshold.
StockThresholdCard StockSettingsSheet::outOfStockCard() const
{
    return {QStringLiteral("outOfStockThreshold"), QStringLiteral("Rupture de stock"),
            VZ_SYMBOL("exclamationmark.triangle.fill"), QStringLiteral("red"),
            int(m_draft.settings.outOfStockThreshold), SettingsRules::outOfStockMinimum,
            SettingsRules::outOfStockMaximum};
}

StockThresholdCard StockSettingsSheet::lowStockCard() const
{
    return {QStringLiteral("lowStockThreshold"), QStringLiteral("Presque épuisé"),
            VZ_SYMBOL("exclamationmark.circle.fill"), QStringLiteral("orange"),
            int(m_draft.settings.lowStockThreshold), SettingsRules::lowStockMinimum, SettingsRules::lowStockMaximum};
}

void StockSettingsSheet::stepThreshold(const QString &field, int step)
{
    // Only the direction of the step counts: 5 gives 1 and -3 gives -1. The limits are left to the
    // setters; from 50, a step up asks for 51 and the setter bounds it.
    const int delta = step < 0 ? -1 : step > 0 ? 1 : 0;
    if (delta == 0)
        return;
    if (field == QLatin1String("outOfStockThreshold"))
        setOutOfStockThreshold(int(m_draft.settings.outOfStockThreshold) + delta);
    else if (field == QLatin1String("lowStockThreshold"))
        setLowStockThreshold(int(m_draft.settings.lowStockThreshold) + delta);
}

void StockSettingsSheet::setOutOfStockThreshold(int value)
{
    const qint64 bounded = SettingsRules::boundedOutOfStockThreshold(value);
    // The draft keeps its value, yet the signal is still needed: with 50 stored, typing 80 is
    // bounded to 50, and the field would go on showing 80 if it were not told to read the draft
    // again.
    if (bounded == m_draft.settings.outOfStockThreshold) {
        Q_EMIT draftChanged();
        return;
    }
    m_draft.settings.outOfStockThreshold = bounded;
    edited();
}

void StockSettingsSheet::setLowStockThreshold(int value)
{
    // Bounded before the comparison, so an entry outside 1 to 100 that comes down to the current
    // value does not mark the sheet as changed. The signal makes the field show the kept value.
    const qint64 bounded = SettingsRules::boundedLowStockThreshold(value);
    if (bounded == m_draft.settings.lowStockThreshold) {
        Q_EMIT draftChanged();
        return;
    }
    m_draft.settings.lowStockThreshold = bounded;
    edited();
}

void StockSettingsSheet::setLabel(const QString &field, const QString &value)
{
    StockSettings &s = m_draft.settings;
    // Points into the draft itself, so the assignment below changes it directly. An unknown field
    // name gives a null pointer and is ignored.
    QString *label = field == QLatin1String("labelCategories")      ? &s.labelCategories
                     : field == QLatin1String("labelSubCategories") ? &s.labelSubCategories
                     : field == QLatin1String("labelTags")          ? &s.labelTags
                     : field == QLatin1String("labelSubTags")       ? &s.labelSubTags
                                                                    : nullptr;
    if (!label || *label == value)
        return;
    *label = value;
    edited();
}

// Takes both the row and the identifier, so the right entry is renamed even when identifiers
// repeat or the row has shifted. The name is kept exactly as typed, without trimming.
void StockSettingsSheet::renameCategory(int row, const QString &id, const QString &name)
{
    const int index = entryIndex(m_draft.categories, row, id);
    if (index < 0 || m_draft.categories.at(index).name == name)
        return;
    m_draft.categories[index].name = name;
    edited();
}

void StockSettingsSheet::setCategoryTags(const QString &id, const QStringList &tagIDs)
{
    // No row is known here, so the first entry with the identifier is taken. The new list replaces
    // the old one whole, cleaned of repeated and unreadable identifiers.
    const int index = entryIndex(m_draft.categories, -1, id);
    if (index < 0)
        return;
    m_draft.categories[index].tagIDs = idList(tagIDs);
    edited();
}

// Removes every category with this identifier. An unknown identifier removes nothing and leaves
// the sheet unmarked.
void StockSettingsSheet::deleteCategory(const QString &id)
{
    if (SettingsRules::removeEntry(m_draft.categories, QUuid::fromString(id)))
        edited();
}

// The target is the final position of the moved entry: from 0 to 2 turns A, B, C into B, C, A.
// Equal or out-of-range positions change nothing.
void StockSettingsSheet::moveCategory(int from, int to)
{
    if (SettingsRules::moveEntry(m_draft.categories, from, to))
        edited();
}

bool StockSettingsSheet::addCategory()
{
    // A blank name is refused and stays in its field; the field is emptied only once the category
    // is in the draft.
    if (!SettingsRules::addStockCategory(m_draft.categories, newCategoryName()))
        return false;
    setNewCategoryName(QString());
    edited();
    return true;
}

void StockSettingsSheet::renameSubCategory(int row, const QString &id, const QString &name)
{
    const int index = entryIndex(m_draft.subCategories, row, id);
    if (index < 0 || m_draft.subCategories.at(index).name == name)
        return;
    m_draft.subCategories[index].name = name;
    edited();
}

void StockSettingsSheet::setSubCategoryParents(const QString &id, const QStringList &categoryIDs)
{
    const int index = entryIndex(m_draft.subCategories, -1, id);
    if (index < 0)
        return;
    m_draft.subCategories[index].categoryIDs = idList(categoryIDs);
    edited();
}

void StockSettingsSheet::deleteSubCategory(const QString &id)
{
    if (SettingsRules::removeEntry(m_draft.subCategories, QUuid::fromString(id)))
        edited();
}

void StockSettingsSheet::moveSubCategory(int from, int to)
{
    if (SettingsRules::moveEntry(m_draft.subCategories, from, to))
        edited();
}

bool StockSettingsSheet::addSubCategory()
{
    if (!SettingsRules::addStockSubCategory(m_draft.subCategories, newSubCategoryName(),
                                            idList(newSubCategoryParentIDs())))
        return false;
    // Only the name is emptied. The chosen parents stay, so the next sub-category starts with the
    // same ones unless the user changes them.
    setNewSubCategoryName(QString());
    edited();
    return true;
}

// Works like the renaming of categories: row first, then identifier, and an unchanged name ends
// without a signal.
void StockSettingsSheet::renameSubTag(int row, const QString &id, const QString &name)
{
    const int index = entryIndex(m_draft.subTags, row, id);
    if (index < 0 || m_draft.subTags.at(index).name == name)
        return;
    m_draft.subTags[index].name = name;
    edited();
}

void StockSettingsSheet::setSubTagParents(const QString &id, const QStringList &tagIDs)
{
    const int index = entryIndex(m_draft.subTags, -1, id);
    if (index < 0)
        return;
    m_draft.subTags[index].parentTagIDs = idList(tagIDs);
    edited();
}

void StockSettingsSheet::setSubTagColor(const QString &id, const QString &colorOption)
{
    const int index = entryIndex(m_draft.subTags, -1, id);
    const std::optional<TagColorOption> color = fromRawValue<TagColorOption>(colorOption);
    // A colour text that matches no TagColorOption is ignored, so a sub-tag keeps the valid colour
    // it had.
    if (index < 0 || !color || m_draft.subTags.at(index).color == *color)
        return;
    m_draft.subTags[index].color = *color;
    edited();
}

void StockSettingsSheet::deleteSubTag(const QString &id)
{
    if (SettingsRules::removeEntry(m_draft.subTags, QUuid::fromString(id)))
        edited();
}

void StockSettingsSheet::moveSubTag(int from, int to)
{
    if (SettingsRules::moveEntry(m_draft.subTags, from, to))
        edited();
}

bool StockSettingsSheet::addSubTag()
{
    // An unreadable colour choice falls back to blue instead of blocking the new sub-tag.
    const TagColorOption color = fromRawValue<TagColorOption>(newSubTagColor()).value_or(TagColorOption::blue);
    // The draft's tags are passed because the first of them becomes the parent when none is
    // chosen; that may be a tag added in this sheet and not saved yet.
    if (!SettingsRules::addStockSubTag(m_draft.subTags, newSubTagName(), idList(newSubTagParentTagIDs()), color,
                                       m_draft.tags))
        return false;
    setNewSubTagName(QString());
    edited();
    return true;
}

// The draft is complete by itself here, since the tag edits are copied into it as they happen.
SettingsRules::StockSettingsDraft StockSettingsSheet::currentDraft() const
{
    return m_draft;
}

void StockSettingsSheet::loadDrafts()
{
    if (!m_store)
        return;
    m_loaded = SettingsRules::loadStockSettings(*m_store);
    // The draft is replaced before the model receives its tags; in the other order, an edit signal
    // raised by the model would be compared with the former draft.
    m_draft = m_loaded;
    m_tags->setTagList(m_loaded.tags);
}

std::function<void()> StockSettingsSheet::applyDrafts()
{
    const QPointer<AppDataStore> store(m_store);
    // Read before the draft is applied, as these are the values to return to. Taking back goes
    // through the same applyStockSettings, so both directions cover the same five settings.
    const SettingsRules::StockSettingsDraft stored = SettingsRules::loadStockSettings(*m_store);
    SettingsRules::applyStockSettings(*m_store, m_draft);
    return [store, stored] {
        if (store)
            SettingsRules::applyStockSettings(*store, stored);
    };
}

bool StockSettingsSheet::draftsDiffer() const
{
    return !(m_draft == m_loaded);
}

// TagSettingsSheet -----------------------------------------------------------------------------

TagSettingsSheet::TagSettingsSheet(AppDataStore *store, SectionServices *services, Module module,
                                   std::function<QString()> menuName, QObject *parent)
    : SettingsSheetBase(store, services,
                        module == Module::clients ? QStringLiteral("clientSettings") : QStringLiteral("serviceSettings"),
                        parent)
    , m_module(module)
    , m_tags(new TagListEditorModel(this))
    , m_menuName(std::move(menuName))
{
    // Leaves the loading state off when the sheet is presented. The delayed turn in present still
    // runs and checks the draft once more.
    setUsesLoadingTurn(false);
    connect(m_tags, &TagListEditorModel::edited, this, &TagSettingsSheet::edited);
    // Has the title and the placeholder read again when the preferences change, since both are
    // built from the menu name at each call.
    if (store)
        connect(store, &AppDataStore::preferencesChanged, this, &TagSettingsSheet::titlesChanged);
}

// Calls the menu function without testing it, so the sheet must be built with a callable one; an
// empty std::function throws when called.
QString TagSettingsSheet::title() const
{
    return QStringLiteral("Paramètres ") + m_menuName().toLower();
}

QString TagSettingsSheet::placeholder() const
{
    // A plural loses its "s" ("clients" gives "client"); another title stays
    // whole, so that "catalogue" is not cut to "catalogu".
    QString name = m_menuName().toLower();
    // The name is already in lower case here, so a final capital is caught too: "CLIENTS" becomes
    // "clients", then "client".
    if (name.endsWith(QLatin1Char('s')))
        name.chop(1);
    return QStringLiteral("Nouveau tag ") + name;
}

// The module given at construction decides which of the two tag lists this sheet edits; loading,
// saving and taking back must all follow the same choice.
void TagSettingsSheet::loadDrafts()
{
    if (!m_store)
        return;
    m_loaded = m_module == Module::clients ? m_store->clientTags() : m_store->serviceTags();
    m_tags->setTagList(m_loaded);
    Q_EMIT titlesChanged();
}

std::function<void()> TagSettingsSheet::applyDrafts()
{
    const QPointer<AppDataStore> store(m_store);
    // Copied into a local so that the take-back function needs only the store and not the sheet,
    // which may be gone by the time it runs.
    const bool clients = m_module == Module::clients;
    const QList<TagItem> stored = clients ? m_store->clientTags() : m_store->serviceTags();
    if (clients)
        m_store->setClientTags(m_tags->tagList());
    else
        m_store->setServiceTags(m_tags->tagList());
    return [store, clients, stored] {
        if (store && clients)
            store->setClientTags(stored);
        else if (store)
            store->setServiceTags(stored);
    };
}

// Compares the lists in order, so moving a tag counts as a change just as renaming one does.
bool TagSettingsSheet::draftsDiffer() const
{
    return !(m_tags->tagList() == m_loaded);
}
