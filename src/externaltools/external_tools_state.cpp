/*
 * Runs the external tools section: the code gate, the card list, the detail panel, the tool form
 * and the settings sheet. The store holds the tools, tags and access code; a change there, in the
 * tag filter or in the search text rebuilds the cards, and the detail is derived again from the
 * stored tool. Forms work on drafts. A save edits the store in memory first, then hands the sheets
 * state a way to take the edit back should the write fail. Opening the form for a new tool
 * requires the unlocked state, and leaving the section locks it again.
 */
#include "externaltools/external_tools_state.h"

#include "components/action_feedback.h"
#include "components/record_views.h"
#include "components/system_alerts.h"
#include "components/tag_list_editor_model.h"
#include "components/unsaved_changes.h"
#include "externaltools/brand_matching.h"
#include "externaltools/external_tools_rules.h"
#include "externaltools/secret_clipboard.h"
#include "model/enums.h"
#include "model/record_ids.h"
#include "platform/media_access.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

using namespace ExternalToolsRules;

namespace {

// Serves both as this section's key in the base class and in the test that locks the section when
// another menu entry is selected, so the two cannot drift apart.
const QString toolsMenuKey = QStringLiteral("externalTools");

// Turns a tag into the flat value shown by the page: the identifier as text and the color as its
// raw value.
ExternalToolTagValue toolTagValue(const TagItem &tag)
{
    return {idText(tag.id), tag.name, rawValue(tag.color)};
}

QVariantList toolTagValues(const QList<TagItem> &tags)
{
    QVariantList values;
    for (const TagItem &tag : tags)
        values.append(QVariant::fromValue(toolTagValue(tag)));
    return values;
}

// Reads identifiers kept as text back into a set for the filter. Text that is no UUID, and the
// null UUID, are left out; duplicates collapse into one entry.
QSet<QUuid> toolIDSet(const QStringList &ids)
{
    QSet<QUuid> set;
    for (const QString &text : ids) {
        const QUuid id = QUuid::fromString(text);
        if (!id.isNull())
            set.insert(id);
    }
    return set;
}

} // namespace

// Cards ------------------------------------------------------------------------------------

void ExternalToolCardsModel::setCards(QList<ExternalToolCardValue> cards)
{
    // A refresh often yields the same cards, for instance after an edit to a field they do not
    // show. Stopping here spares the views a full reset.
    if (cards == m_cards)
        return;
    // Compared before the move below, while both lists still exist. The signal waits until after
    // endResetModel, so a listener that reads the count gets the new one.
    const bool countChanges = cards.size() != m_cards.size();
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

int ExternalToolCardsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a card, and cards have no children.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant ExternalToolCardsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const ExternalToolCardValue &card = m_cards.at(index.row());
    // Qt::UserRole gives the identifier alone; any other role gives the whole card value.
    return role == Qt::UserRole ? QVariant(card.id) : QVariant::fromValue(card);
}

QHash<int, QByteArray> ExternalToolCardsModel::roleNames() const
{
    return {{Qt::UserRole, "recordID"}, {Qt::UserRole + 1, "card"}};
}

// Form -------------------------------------------------------------------------------------

ExternalToolForm::ExternalToolForm(QObject *parent)
    : QObject(parent)
{
    // The picture shown comes from either the brand icon or the logo, so a change of one or the
    // other announces the image.
    connect(this, &ExternalToolForm::brandIconNameChanged, this, &ExternalToolForm::imageChanged);
    connect(this, &ExternalToolForm::logoURLChanged, this, &ExternalToolForm::imageChanged);
}

// Empties the form for a new tool. The plain setters are used, not the edit methods, so filling
// the form does not emit edited and does not count as a change by the user.
void ExternalToolForm::prepareNew()
{
    setIsEditing(false);
    setName(QString());
    setLogin(QString());
    setPassword(QString());
    setWebsiteURL(QString());
    setNotes(QString());
    setBrandIconName(QString());
    setLogoURL(QUrl());
    setSelectedTagIDs({});
    setShowBrandIconPicker(false);
    // Forgets a picture removed in an earlier form; otherwise proposeBrandIcon would stay silent
    // for the new tool.
    m_clearedForName.reset();
}

// Fills the form from a stored tool, again without emitting edited. A missing brand or logo
// becomes an empty value here, and draft() turns the empty value back into a missing one.
void ExternalToolForm::load(const ExternalTool &tool)
{
    setIsEditing(true);
    setName(tool.name);
    setLogin(tool.login);
    setPassword(tool.password);
    setWebsiteURL(tool.websiteURL);
    setNotes(tool.notes);
    setBrandIconName(tool.brandIconName.value_or(QString()));
    setLogoURL(tool.logoURL.value_or(QUrl()));
    QStringList ids;
    for (const QUuid &id : tool.tagIDs)
        ids.append(idText(id));
    setSelectedTagIDs(ids);
    setShowBrandIconPicker(false);
}

// Collects the fields as typed, without checking them: the name is checked by newTool and
// updatedTool. Tag identifiers keep the order in which they were selected.
ToolDraft ExternalToolForm::draft() const
{
    ToolDraft draft;
    draft.name = name();
    draft.login = login();
    draft.password = password();
    draft.websiteURL = websiteURL();
    draft.notes = notes();
    if (!brandIconName().isEmpty())
        draft.brandIconName = brandIconName();
    if (!logoURL().isEmpty())
        draft.logoURL = logoURL();
    for (const QString &text : selectedTagIDs()) {
        const QUuid id = QUuid::fromString(text);
        if (!id.isNull())
            draft.tagIDs.append(id);
    }
    return draft;
}

QString ExternalToolForm::sheetTitle() const
{
    return isEditing() ? QStringLiteral("Modifier l'outil") : QStringLiteral("Ajouter un outil");
}

// Suggests an icon from the name, only while the form has neither brand nor logo and the user has
// not just removed the picture. A picture already there is thus never replaced, and once an icon
// is proposed, further typing leaves it alone.
void ExternalToolForm::proposeBrandIcon()
{
    if (m_clearedForName || !brandIconName().isEmpty() || !logoURL().isEmpty())
        return;
    if (const std::optional<QString> asset = BrandMatching::matchingBrandIcon(name()))
        setBrandIconName(*asset);
}

void ExternalToolForm::editName(const QString &text)
{
    if (text == name())
        return;
    setName(text);
    // The removal of a picture holds for the name it was made under. Remove it under "Abc" and
    // leaving the field proposes nothing; type "Abcd" and the mark goes, so the next line may
    // propose an icon again.
    if (m_clearedForName && *m_clearedForName != text)
        m_clearedForName.reset();
    proposeBrandIcon();
    Q_EMIT edited();
}

void ExternalToolForm::nameFocusChanged(bool focused)
{
    // Matches on leaving the field too, which covers a name that reached the form without being
    // typed, such as that of a loaded tool.
    if (!focused)
        proposeBrandIcon();
}

// Shared path of the plain text fields: the getter and setter come as member pointers. An
// unchanged text stops before edited, so a field that merely reports its current value does not
// mark the sheet as changed.
void ExternalToolForm::editField(const QString &(ExternalToolForm::*field)() const,
                                 void (ExternalToolForm::*set)(const QString &), const QString &text)
{
    if (text == (this->*field)())
        return;
    (this->*set)(text);
    Q_EMIT edited();
}

void ExternalToolForm::editLogin(const QString &text)
{
    editField(&ExternalToolForm::login, &ExternalToolForm::setLogin, text);
}

void ExternalToolForm::editPassword(const QString &text)
{
    editField(&ExternalToolForm::password, &ExternalToolForm::setPassword, text);
}

void ExternalToolForm::editWebsiteURL(const QString &text)
{
    editField(&ExternalToolForm::websiteURL, &ExternalToolForm::setWebsiteURL, text);
}

void ExternalToolForm::editNotes(const QString &text)
{
    editField(&ExternalToolForm::notes, &ExternalToolForm::setNotes, text);
}

void ExternalToolForm::toggleTag(const QString &id)
{
    QStringList ids = selectedTagIDs();
    const QUuid uuid = QUuid::fromString(id);
    if (uuid.isNull())
        return;
    // The identifier is rewritten in the form idText gives, the one load() uses, so that the text
    // comparison finds a tag already selected even if it came in written differently.
    const QString text = idText(uuid);
    if (ids.contains(text))
        ids.removeAll(text);
    else
        ids.append(text);
    setSelectedTagIDs(ids);
}

// Brand and logo exclude each other: choosing one empties the other, here and in applyLogoFile.
void ExternalToolForm::applyBrandAsset(const QString &asset)
{
    setBrandIconName(asset);
    setLogoURL(QUrl());
    setShowBrandIconPicker(false);
}

void ExternalToolForm::applyLogoFile(const QUrl &copy)
{
    if (copy.isEmpty())
        return;
    // Each copy is remembered, including one that a later pick replaces or that removeImage drops.
    // The list is taken when the sheet closes, to delete the files no longer used.
    m_pickedCopies.append(copy);
    setLogoURL(copy);
    setBrandIconName(QString());
    setShowBrandIconPicker(false);
}

void ExternalToolForm::removeImage()
{
    setLogoURL(QUrl());
    setBrandIconName(QString());
    // Keeps the name of the moment, so that proposeBrandIcon does not bring back at once the icon
    // the user has just removed.
    m_clearedForName = name();
}

// Section ----------------------------------------------------------------------------------

ExternalToolsState::ExternalToolsState(AppDataStore *store, SectionServices *services, QObject *parent)
    : SectionState(store, services, {toolsMenuKey}, parent)
    , m_cards(new ExternalToolCardsModel(this))
    , m_form(new ExternalToolForm(this))
    , m_tagsDraft(new TagListEditorModel(this))
    , m_clipboard(new SecretClipboard(this))
{
    // Tells the shared registry which QML file fills each of the two sheets; the chain later opens
    // them by kind alone.
    SheetRegistry::instance().setContent(formSheet,
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/externaltools/qml/ExternalToolFormSheet.qml")));
    SheetRegistry::instance().setContent(
        settingsSheet, QUrl(QStringLiteral("qrc:/VelbraZevi/externaltools/qml/ExternalToolsSettingsSheet.qml")));

    SheetsState *sheets = services->sheets();
    // Lets the shared sheets code select a tool, deselect it and read the selection. Deselecting
    // acts only on the tool now selected, so a call for another tool leaves the panel as it is.
    sheets->setSelectionHandlers(SheetsState::RecordKind::externalTool,
                                 {[this](const QUuid &id, bool) { selectExternalTool(std::optional<QUuid>(id)); },
                                  [this](const QUuid &id) {
                                      if (m_selected == id)
                                          selectExternalTool(std::optional<QUuid>());
                                  },
                                  [this] { return m_selected; }});
    connect(sheets->chain(), &SheetChain::sheetClosed, this, [this](const QString &kind, const QString &) {
        // Pictures copied for a form that did not keep them go.
        if (kind != formSheet)
            return;
        QList<std::optional<QUrl>> candidates;
        for (const QUrl &copy : m_form->takePickedCopies())
            candidates.append(copy);
        // After a successful save the logo that was kept is among the candidates too. It is in use
        // by then, because saveExternalToolForm puts the tool in the store before it closes the
        // sheet.
        this->store()->deleteUnusedMediaFiles(candidates);
    });
    connect(m_form, &ExternalToolForm::edited, this, [this] {
        SheetsState *sheets = this->services()->sheets();
        // The unsaved mark is shared between sheets, so an edit sets it only while the tool form
        // is the sheet on top.
        if (sheets->chain()->topKind() == formSheet)
            sheets->unsavedChanges()->setSettingsDirty(true);
    });
    connect(m_tagsDraft, &TagListEditorModel::edited, this, [this] {
        SheetsState *sheets = this->services()->sheets();
        // Tests for an open sheet, not the top one: a tag edit still counts when another sheet
        // lies above the settings.
        if (sheets->chain()->isOpen(settingsSheet))
            sheets->unsavedChanges()->setSettingsDirty(true);
    });

    // Describes the selection to the base class: whether there is one, how to clear it, and how to
    // edit it. Editing this way does nothing while the section is locked.
    addSelection({RecordSelection::externalTool, [this] { return m_selected.has_value(); },
                  [this] { selectExternalTool(std::optional<QUuid>()); },
                  [this] {
                      if (m_selected && isExternalToolsUnlocked())
                          loadExternalToolIntoForm(idText(*m_selected));
                  }});
    addCreationForm([this] { return isExternalToolsUnlocked(); }, [this] { prepareExternalToolForm(); });
    setSettingsSheet([this] { return isExternalToolsUnlocked(); }, [this] { openExternalToolsSettings(); },
                     SettingsButton::WhileNothingSelected);

    // The conditions handed over above read the lock and the selection, so a change of either must
    // be announced as a change of the section.
    connect(this, &ExternalToolsState::isExternalToolsUnlockedChanged, this, &SectionState::sectionStateChanged);
    connect(this, &ExternalToolsState::selectedExternalToolIDChanged, this, &SectionState::sectionStateChanged);
    connect(services, &SectionServices::selectedMenuKeyChanged, this, [this] {
        if (this->services()->selectedMenuKey() != toolsMenuKey)
            lock();
    });
    // A session reset goes further than a lock: the typed code, its error and the tag filter would
    // otherwise carry over into the next session.
    connect(services, &SectionServices::sessionFieldsReset, this, [this] {
        lock();
        setExternalToolsCodeInput(QString());
        setExternalToolsCodeError(QString());
        setShowExternalToolsCodeReveal(false);
        setSelectedExternalToolTagFilter({});
    });
    connect(store, &AppDataStore::externalToolsChanged, this, &ExternalToolsState::refresh);
    connect(store, &AppDataStore::externalToolTagsChanged, this, &ExternalToolsState::refresh);
    connect(store, &AppDataStore::preferencesChanged, this, [this] {
        // preferencesChanged also comes for other preferences. Comparing with the last known
        // answer limits the signal to a code being defined or removed; replacing one code with
        // another emits nothing.
        const bool set = isCodeSet();
        if (set != m_codeWasSet) {
            m_codeWasSet = set;
            Q_EMIT isCodeSetChanged();
        }
    });
    for (auto signal : {&ExternalToolsState::selectedExternalToolTagFilterChanged, &ExternalToolsState::searchTextChanged})
        connect(this, signal, this, &ExternalToolsState::refresh);
    // These two affect the panel alone, so the cards are not rebuilt for them.
    for (auto signal : {&ExternalToolsState::selectedExternalToolIDChanged,
                        &ExternalToolsState::externalToolFormShowPasswordChanged})
        connect(this, signal, this, &ExternalToolsState::refreshDetail);
    // Sets the starting point for the comparison made on preferencesChanged, then fills the cards
    // and tags once, since the signals report later changes only.
    m_codeWasSet = isCodeSet();
    refresh();
}

ExternalToolsState::~ExternalToolsState() = default;

QUrl ExternalToolsState::pageSource() const
{
    return QUrl(QStringLiteral("qrc:/VelbraZevi/externaltools/qml/ExternalToolsPage.qml"));
}

// The time given to a new tool: the clock set in m_clock if there is one, else the system time in
// UTC.
QDateTime ExternalToolsState::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

bool ExternalToolsState::isCodeSet() const
{
    return codeIsSet(store()->preferences().externalToolsAccessCode);
}

QList<QUuid> ExternalToolsState::shownIDs() const
{
    return m_shown;
}

// Rebuilds everything derived from the store, the filter and the search. m_shown is filled in the
// same loop as the cards, so both hold the same tools in the same order.
void ExternalToolsState::refresh()
{
    const QList<TagItem> &tags = store()->externalToolTags();
    const QList<ExternalTool> shown = filteredExternalTools(store()->externalTools(), tags,
                                                            toolIDSet(selectedExternalToolTagFilter()), searchText());
    QList<ExternalToolCardValue> cards;
    m_shown.clear();
    for (const ExternalTool &tool : shown) {
        m_shown.append(tool.id);
        const QList<TagItem> own = toolTags(tool, tags);
        ExternalToolCardValue card;
        card.id = idText(tool.id);
        card.displayName = displayName(tool);
        card.login = tool.login;
        card.brandIconName = tool.brandIconName.value_or(QString());
        card.logoURL = tool.logoURL.value_or(QUrl());
        // A card shows four tags at most and sums up the rest: with 6 tags, the first 4 are listed
        // and the text is "+2"; with exactly 4 the text stays empty.
        card.tags = toolTagValues(own.mid(0, 4));
        if (own.size() > 4)
            card.extraTagsText = QStringLiteral("+") + QString::number(own.size() - 4);
        cards.append(card);
    }
    m_cards->setCards(cards);
    setTagItems(toolTagValues(tags));
    // The panel reads the store, not the filtered list: a selected tool hidden by the search stays
    // shown, and an edit to it appears here.
    refreshDetail();
}

void ExternalToolsState::refreshDetail()
{
    // Starts as an invalid value and stays so when nothing is selected or the selected tool has
    // left the store, which empties the panel instead of leaving old data in it.
    ExternalToolDetailValue detail;
    const std::optional<ExternalTool> tool = m_selected ? storedTool(idText(*m_selected)) : std::nullopt;
    if (tool) {
        detail.isValid = true;
        detail.id = idText(tool->id);
        detail.displayName = displayName(*tool);
        detail.brandIconName = tool->brandIconName.value_or(QString());
        detail.logoURL = tool->logoURL.value_or(QUrl());
        detail.login = tool->login;
        detail.hasPassword = !tool->password.isEmpty();
        // The clear password enters the value only while it is revealed; otherwise the page
        // receives the bullets. hasPassword tells it separately whether there is one at all.
        detail.passwordText = externalToolFormShowPassword() ? tool->password : maskedPassword(tool->password);
        detail.websiteURL = tool->websiteURL;
        detail.notes = tool->notes;
        detail.tags = toolTagValues(toolTags(*tool, store()->externalToolTags()));
    }
    setSelectedDetail(detail);
}

// Looks a tool up by the text identifier the page sends, and returns a copy, so the caller may
// keep it while the store changes. Unreadable or unknown identifiers give nothing.
std::optional<ExternalTool> ExternalToolsState::storedTool(const QString &id) const
{
    const QUuid uuid = QUuid::fromString(id);
    if (uuid.isNull())
        return std::nullopt;
    for (const ExternalTool &tool : store()->externalTools()) {
        if (tool.id == uuid)
            return tool;
    }
    return std::nullopt;
}

// Gate -------------------------------------------------------------------------------------

void ExternalToolsState::setExternalToolsCodeInput(const QString &text)
{
    if (text == m_codeInput)
        return;
    m_codeInput = text;
    // A new attempt removes the message about the previous one.
    setExternalToolsCodeError(QString());
    Q_EMIT externalToolsCodeInputChanged();
}

// Closes the gate, drops the selection and masks the password, so that unlocking again starts
// without an open panel. Calling it when already locked changes nothing.
void ExternalToolsState::lock()
{
    setIsExternalToolsUnlocked(false);
    selectExternalTool(std::optional<QUuid>());
    setExternalToolFormShowPassword(false);
}

void ExternalToolsState::unlockExternalTools()
{
    const QString &stored = store()->preferences().externalToolsAccessCode;
    // Without a stored code the gate opens whatever was typed. A wrong code leaves the input in
    // place, with the error beside it.
    if (codeIsSet(stored) && !codeMatches(m_codeInput, stored)) {
        setExternalToolsCodeError(QStringLiteral("Code incorrect."));
        return;
    }
    setIsExternalToolsUnlocked(true);
    setExternalToolsCodeInput(QString());
    // Needed besides the line above: the input setter returns early when the input is already
    // empty, and would then leave an old error standing.
    setExternalToolsCodeError(QString());
}

void ExternalToolsState::openExternalToolsCodeSettings()
{
    openExternalToolsSettings();
    // Comes after the opening, which picks a section itself ("tags" when a code is set) and would
    // overwrite this choice.
    setOpenExternalToolsSettingsSection(QStringLiteral("code"));
}

void ExternalToolsState::continueExternalToolsWithoutCode()
{
    // Only the gate without a code offers this; with a code the code is asked.
    if (!isCodeSet())
        setIsExternalToolsUnlocked(true);
}

// Page and panel ------------------------------------------------------------------------------

void ExternalToolsState::selectExternalTool(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    // An unreadable or empty identifier clears the selection.
    selectExternalTool(uuid.isNull() ? std::nullopt : std::optional<QUuid>(uuid));
}

void ExternalToolsState::selectExternalTool(const std::optional<QUuid> &id)
{
    if (id == m_selected)
        return;
    // Set before the text property: the change signal of that property runs refreshDetail, which
    // reads m_selected and would otherwise show the previous tool.
    m_selected = id;
    setSelectedExternalToolID(id ? idText(*id) : QString());
    Q_EMIT selectionChanged();
}

void ExternalToolsState::closeExternalToolDetail()
{
    selectExternalTool(std::optional<QUuid>());
    setExternalToolFormShowPassword(false);
}

void ExternalToolsState::copyValue(const QString &text, bool secret, const QString &message)
{
    // The callers decide what is secret: copyPassword passes true, copyLogin false.
    if (secret)
        m_clipboard->copySecret(text);
    else
        m_clipboard->copyText(text);
    setExternalToolCopyFeedback(message);
    // Each copy clears its own message only: a newer one stays its full time.
    QTimer::singleShot(copyFeedbackMs, this, [this, message] {
        if (externalToolCopyFeedback() == message)
            setExternalToolCopyFeedback(QString());
    });
}

void ExternalToolsState::copyLogin(const QString &id)
{
    // The value is read from the store at the moment of the click, not from the card; an
    // identifier no longer stored copies nothing and shows no message.
    if (const std::optional<ExternalTool> tool = storedTool(id))
        copyValue(tool->login, false, QStringLiteral("Identifiant copié"));
}

void ExternalToolsState::copyPassword(const QString &id)
{
    if (const std::optional<ExternalTool> tool = storedTool(id))
        copyValue(tool->password, true, QStringLiteral("Mot de passe copié"));
}

void ExternalToolsState::openExternalToolURL(const QString &id)
{
    const std::optional<ExternalTool> tool = storedTool(id);
    if (!tool)
        return;
    const AddressToOpen address = addressToOpen(tool->websiteURL);
    // Three outcomes: a refused scheme shows its reason, an address that is empty or unreadable
    // does nothing, and the rest is opened.
    if (!address.refusal.isEmpty()) {
        services()->showFeedback(ActionFeedback::make(QStringLiteral("Adresse non prise en charge"), address.refusal,
                                                      ActionFeedback::Error));
        return;
    }
    if (!address.url)
        return;
    // A function set in m_openUrl takes the place of the system opening.
    if (m_openUrl)
        m_openUrl(*address.url);
    else
        MediaAccess::openLink(*address.url);
}

// Only passes the request on to the shared sheets state; nothing is removed from the store here.
void ExternalToolsState::requestDeletion(const QString &id)
{
    services()->sheets()->requestDeletion(QStringLiteral("externalTool"), id);
}

// Form -----------------------------------------------------------------------------------------

void ExternalToolsState::openForm(bool editing)
{
    SheetsState *sheets = services()->sheets();
    const QString key = sheets->chain()->open(formSheet, editing, QVariant::fromValue<QObject *>(this));
    // Reset after the form was filled and the sheet opened, so that the sheet starts with no
    // unsaved changes.
    sheets->unsavedChanges()->setSettingsDirty(false);
    // The chain keeps the save action, which may outlive this object; the guarded pointer then
    // turns the call into nothing.
    const QPointer<ExternalToolsState> self(this);
    sheets->chain()->setSaveAction(key, [self] {
        if (self)
            self->saveExternalToolForm();
    });
}

void ExternalToolsState::prepareExternalToolForm()
{
    if (!isExternalToolsUnlocked())
        return;
    // m_editingID and the form's isEditing go together: both are set for an edit and both cleared
    // here. saveExternalToolForm relies on them agreeing.
    m_editingID.reset();
    m_form->prepareNew();
    setExternalToolFormShowPassword(false);
    openForm(false);
}

void ExternalToolsState::loadExternalToolIntoForm(const QString &id)
{
    // The form is filled from the store, so a tool deleted in the meantime opens no form.
    const std::optional<ExternalTool> tool = storedTool(id);
    if (!tool)
        return;
    m_editingID = tool->id;
    m_form->load(*tool);
    setExternalToolFormShowPassword(false);
    openForm(true);
}

// Saves the form as a new tool or over the stored one. Returns true once a save has started;
// whether it succeeded is known only in the callbacks, which close the sheet or show the error.
bool ExternalToolsState::saveExternalToolForm()
{
    SheetsState *sheets = services()->sheets();
    if (sheets->isSaving())
        return false;
    const ToolDraft draft = m_form->draft();
    const bool editing = m_form->isEditing();
    QList<std::optional<QUrl>> unused;
    QUuid id;
    // An edit the file did not take leaves the tool as stored.
    StorePutBack previous(store());
    // Must come before any edit of the list, since it is the earlier list that a failed save has
    // to bring back.
    previous.keepList(&AppDataStore::externalTools, &AppDataStore::setExternalTools);
    if (editing) {
        if (!m_editingID)
            return false;
        const QList<ExternalTool> &list = store()->externalTools();
        const auto found = std::find_if(list.cbegin(), list.cend(),
                                        [this](const ExternalTool &tool) { return tool.id == *m_editingID; });
        // The tool may have been deleted while its form was open; there is then nothing to update.
        if (found == list.cend())
            return false;
        // The position is kept because the edit below receives the list as a modifiable reference,
        // whereas the iterator belongs to the constant one.
        const qsizetype at = found - list.cbegin();
        const std::optional<ExternalTool> updated = updatedTool(*found, draft);
        if (!updated) {
            SystemAlerts::showRequiredFieldAlert(requiredNameMessage);
            return false;
        }
        // Compared before the store is edited: found points into the stored list and would no
        // longer show the old logo afterwards.
        if (found->logoURL != updated->logoURL)
            unused.append(found->logoURL);
        id = updated->id;
        store()->editExternalTools([&](QList<ExternalTool> &tools) { tools[at] = *updated; });
    } else {
        const std::optional<ExternalTool> created = newTool(draft, QUuid::createUuid(), now());
        if (!created) {
            SystemAlerts::showRequiredFieldAlert(requiredNameMessage);
            return false;
        }
        id = created->id;
        // Placed first: equal dates are shown in store order, so the latest tool stays ahead of
        // another created at the same instant.
        store()->editExternalTools([&](QList<ExternalTool> &tools) { tools.prepend(*created); });
    }
    // The old logo goes once a save without it is written: a failed one puts it back.
    store()->deleteUnusedMediaFilesOnceSaved(unused);
    // Set before the save starts, so that a callback clearing it cannot be overtaken by this line.
    m_form->setIsSaving(true);
    const QPointer<ExternalToolsState> self(this);
    const bool started = sheets->saveCreation(
        editing ? previous.putBack() : sheets->takeBackOf(SheetsState::RecordKind::externalTool, id),
        [self, id] {
            if (!self)
                return;
            self->m_form->setIsSaving(false);
            // The saved tool becomes the selection, so the panel shows it once the sheet has
            // closed.
            self->selectExternalTool(std::optional<QUuid>(id));
            self->services()->sheets()->chain()->close(formSheet);
        },
        [self](const QString &error) {
            if (!self)
                return;
            self->m_form->setIsSaving(false);
            self->services()->showFeedback(ActionFeedback::saveFailed(error));
        });
    // No save is under way, so the form must not stay in its saving state.
    if (!started)
        m_form->setIsSaving(false);
    return started;
}

// Asks the chain to close the sheet, where a finished save closes it directly. requestClose works
// with the key of the open sheet, hence the lookup by kind.
void ExternalToolsState::requestCloseForm()
{
    SheetChain *chain = services()->sheets()->chain();
    chain->requestClose(chain->keyOf(formSheet));
}

// Settings ---------------------------------------------------------------------------------------

void ExternalToolsState::prepareExternalToolsSettings()
{
    // The tags are edited in a draft; the store keeps its own list until
    // saveExternalToolsSettings.
    m_tagsDraft->setTagList(store()->externalToolTags());
    // Codes typed, messages and revealed texts of an earlier opening must not reappear.
    setExternalToolsCurrentCodeDraft(QString());
    setExternalToolsNewCodeDraft(QString());
    setExternalToolsConfirmCodeDraft(QString());
    setExternalToolsCurrentCodeError(QString());
    setExternalToolsNewCodeError(QString());
    setExternalToolsCodeSuccessMessage(QString());
    setShowExternalToolsCurrentCodeText(false);
    setShowExternalToolsNewCodeText(false);
    setShowExternalToolsConfirmCodeText(false);
    // Without a code the sheet opens on the section that defines one.
    setOpenExternalToolsSettingsSection(isCodeSet() ? QStringLiteral("tags") : QStringLiteral("code"));
}

void ExternalToolsState::openExternalToolsSettings()
{
    // Runs before the dirty mark is reset below, so that loading the tag draft cannot leave the
    // sheet marked as changed.
    prepareExternalToolsSettings();
    SheetsState *sheets = services()->sheets();
    const QString key = sheets->chain()->open(settingsSheet, false, QVariant::fromValue<QObject *>(this));
    sheets->unsavedChanges()->setSettingsDirty(false);
    const QPointer<ExternalToolsState> self(this);
    sheets->chain()->setSaveAction(key, [self] {
        if (self)
            self->saveExternalToolsSettings();
    });
}

void ExternalToolsState::toggleSettingsSection(const QString &key)
{
    // At most one section is open. With "code" open, toggling "tags" switches to it, and toggling
    // "tags" again leaves an empty key, so all are closed.
    setOpenExternalToolsSettingsSection(openExternalToolsSettingsSection() == key ? QString() : key);
}

// Acts at once, apart from the sheet's own save, which covers the tags only. The earlier success
// message goes first, so it cannot stand beside a new error.
void ExternalToolsState::applyExternalToolsAccessCode()
{
    setExternalToolsCodeSuccessMessage(QString());
    storeAccessCode(ExternalToolsRules::applyAccessCode(store()->preferences().externalToolsAccessCode,
                                                        externalToolsCurrentCodeDraft(), externalToolsNewCodeDraft(),
                                                        externalToolsConfirmCodeDraft()));
}

void ExternalToolsState::removeExternalToolsAccessCode()
{
    storeAccessCode(ExternalToolsRules::removeAccessCode(store()->preferences().externalToolsAccessCode,
                                                         externalToolsCurrentCodeDraft()));
}

// Common end of defining, changing and removing the code: shows the errors, and saves if the
// checks passed.
void ExternalToolsState::storeAccessCode(const CodeAction &action)
{
    // Written even when empty, which removes the errors of the previous attempt.
    setExternalToolsCurrentCodeError(action.currentError);
    setExternalToolsNewCodeError(action.newError);
    // Tests whether there is a value, not whether it has text: an empty string is still a value to
    // store, and means no code.
    if (!action.storedCode)
        return;
    // A code the file did not take goes back: the session opens as the file says.
    StorePutBack previous(store());
    previous.keepValue(&AppDataStore::preferences, &AppDataStore::setPreferences);
    store()->editPreferences([&](AppPreferences &preferences) { preferences.externalToolsAccessCode = *action.storedCode; });
    const QPointer<ExternalToolsState> self(this);
    // Copied because action is a reference that may be gone by the time the save ends.
    const QString message = action.successMessage;
    // The drafts are emptied once the file holds the new code.
    services()->sheets()->saveConfirmedCreation(previous.putBack(), [self, message] {
        if (!self)
            return;
        self->setExternalToolsCurrentCodeDraft(QString());
        self->setExternalToolsNewCodeDraft(QString());
        self->setExternalToolsConfirmCodeDraft(QString());
        self->setExternalToolsCodeSuccessMessage(message);
    });
}

// Saves the tag list and takes removed tags off the tools in the same save. Returns true once the
// save is handed over; the sheet closes only when it succeeds.
bool ExternalToolsState::saveExternalToolsSettings()
{
    SheetsState *sheets = services()->sheets();
    if (isSavingSettings())
        return false;
    const QList<TagItem> tags = m_tagsDraft->tagList();
    // A copy, not a reference: the store's list is replaced below and the old one is needed if the
    // save fails.
    const QList<TagItem> storedTags = store()->externalToolTags();
    // The tools that lose a removed tag, as they were.
    QHash<QUuid, ExternalTool> storedTools;
    QList<ExternalTool> kept = store()->externalTools();
    keepOnlyTags(kept, tags);
    for (qsizetype i = 0; i < kept.size(); ++i) {
        // Both lists have the same tools at the same positions, as keepOnlyTags touches only tags.
        // If tag B is removed, a tool with A and B differs and is remembered; one with A alone is
        // not.
        if (!(kept.at(i) == store()->externalTools().at(i)))
            storedTools.insert(kept.at(i).id, store()->externalTools().at(i));
    }
    // When no tool lost a tag, the tool list is left untouched and its change signal is not caused
    // for nothing.
    if (!storedTools.isEmpty())
        store()->setExternalTools(kept);
    store()->setExternalToolTags(tags);
    const QPointer<ExternalToolsState> self(this);
    // Written after a save already running, never dropped; what the file
    // never held goes back when it fails.
    const auto takeBack = [self, storedTags, storedTools] {
        if (!self)
            return;
        self->store()->setExternalToolTags(storedTags);
        if (!storedTools.isEmpty()) {
            self->store()->editExternalTools([&](QList<ExternalTool> &tools) {
                for (ExternalTool &tool : tools) {
                    // Only the tags go back, and only on the remembered tools, found by
                    // identifier. Other fields edited, and tools added or deleted while the save
                    // was waiting, are kept as they now are.
                    if (const auto found = storedTools.constFind(tool.id); found != storedTools.cend())
                        tool.tagIDs = found->tagIDs;
                }
            });
        }
    };
    sheets->saveConfirmedCreation(
        takeBack,
        [self] {
            if (!self)
                return;
            self->setIsSavingSettings(false);
            SheetsState *sheets = self->services()->sheets();
            // Cleared before closing, since the changes are now written.
            sheets->unsavedChanges()->setSettingsDirty(false);
            sheets->chain()->close(settingsSheet);
        },
        [self](const QString &error) {
            if (!self)
                return;
            // The sheet stays open and the tag draft is untouched, so the user can save again
            // without redoing the edits.
            self->setIsSavingSettings(false);
            self->services()->showFeedback(ActionFeedback::saveFailed(error));
        });
    setIsSavingSettings(true);
    return true;
}

void ExternalToolsState::requestCloseExternalToolsSettings()
{
    SheetChain *chain = services()->sheets()->chain();
    chain->requestClose(chain->keyOf(settingsSheet));
}
