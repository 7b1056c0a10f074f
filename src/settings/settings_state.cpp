/*
 * Runs the settings screen and hands the settings sheets their drafts when the sheet chain opens
 * them. An immediate change (appearance, menu, name, picture) takes one path: the former value is
 * read, the store is edited, the matching SettingPutBack is told of the former value, and
 * saveChange starts the write with one callback for success and one for failure. The menu has one
 * more stage, since gestures edit m_menuDraft, which is then copied into the preferences. The
 * password follows its own path, with a flag that holds back a second save. Signals of the store
 * bring changes made elsewhere back to the screen and the draft.
 */
#include "settings_state.h"

#include "appcore/launch_modules.h"
#include "appcore/recent_files_store.h"
#include "components/action_feedback.h"
#include "components/record_images.h"
#include "components/session_picture.h"
#include "components/unsaved_changes.h"
#include "model/enums.h"
#include "section/file_panels.h"
#include "section/section_services.h"
#include "settings/settings_rules.h"
#include "settings/settings_sheets.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"

#include <QImage>
#include <QImageReader>

namespace {

// The session's entry of the recent sessions, when it has one.
std::optional<RecentEntry> recentEntry(const AppDataStore &store)
{
    // A store without a file of its own stands for the default database, so the key is made from
    // that address instead.
    const QUrl url = store.defaultCDBFileURL().isEmpty() ? AppDataStore::defaultDatabaseURL()
                                                         : store.defaultCDBFileURL();
    return RecentFilesStore::shared().entry(RecentFilesStore::urlKey(url));
}

// Takes the part after the last slash, so "Clair/abc" gives "abc"; a name without a slash is used
// whole.
QString presetImageSource(const QString &assetName)
{
    // Presets are stored as "Clair/<name>"; the images are shipped under <name>.
    return RecordImages::assetSource(assetName.section(QLatin1Char('/'), -1)).toString();
}

} // namespace

// The parameters hide the methods store() and services(), which is why the lambdas write
// this->store(). The lambdas read the store when they are called, not here, so they see the values
// of that moment. The SettingPutBack members are each given a way to read the stored value and a
// way to write it back.
SettingsState::SettingsState(AppDataStore *store, SectionServices *services, QObject *parent)
    : SectionState(store, services, {QStringLiteral("settings")}, parent)
    , m_projectSettings(new ProjectSettingsSheet(store, services, this))
    , m_documentSettings(new DocumentSettingsSheet(store, services, this))
    , m_stockSettings(new StockSettingsSheet(
          store, services,
          [this] { return menuTitle(QStringLiteral("stock")); },
          this))
    , m_clientTagSettings(new TagSettingsSheet(store, services, TagSettingsSheet::Module::clients,
                                               [this] { return menuTitle(QStringLiteral("clients")); }, this))
    , m_serviceTagSettings(new TagSettingsSheet(store, services, TagSettingsSheet::Module::services,
                                                [this] { return menuTitle(QStringLiteral("services")); }, this))
    , m_appearance([this] { return this->store()->preferences().appearanceMode; },
                   [this](const AppAppearanceMode &mode) {
                       // Putting an appearance back needs both steps: the preference alone would
                       // leave the window in the mode whose write failed.
                       this->store()->editPreferences([&](AppPreferences &preferences) { preferences.appearanceMode = mode; });
                       this->services()->setAppearanceMode(rawValue(mode));
                   })
    , m_menu([this] { return this->store()->preferences().sidebarMenuItems; },
             // The draft follows through preferencesChanged.
             [this](const QList<SidebarMenuItemConfig> &items) {
                 this->store()->editPreferences([&](AppPreferences &preferences) { preferences.sidebarMenuItems = items; });
             })
    , m_name([this] { return this->store()->sessionName(); },
             [this](const QString &name) { this->store()->setSessionName(name); })
    , m_picture([this] { return storedPicture(); },
                [this](const Picture &picture) {
                    // The photo and the preset name travel as a pair, so that putting a picture
                    // back restores both halves together.
                    this->store()->setSessionProfilePhotoData(picture.first);
                    this->store()->setSessionProfileImageName(picture.second);
                })
{
    registerSettingsSheets();
    // The services may have no sheets state. The screen then works without settings sheets, and
    // saveChange takes its other branch.
    if (SheetsState *sheets = services->sheets()) {
        // The settings sheets reach their drafts through their own chain.
        for (const SettingsSheetBase *sheet : std::initializer_list<const SettingsSheetBase *>{
                 m_projectSettings, m_documentSettings, m_stockSettings, m_clientTagSettings, m_serviceTagSettings})
            sheets->chain()->setSheetOwner(sheet->kind(), this);
        connect(sheets->chain(), &SheetChain::sheetOpened, this, &SettingsState::sheetOpened);
    }
    // Four store signals feed one notification: whichever value changed, the bindings on name,
    // password status and picture are all read again.
    connect(store, &AppDataStore::sessionNameChanged, this, &SettingsState::profileChanged);
    connect(store, &AppDataStore::sessionProfilePhotoDataChanged, this, &SettingsState::profileChanged);
    connect(store, &AppDataStore::sessionProfileImageNameChanged, this, &SettingsState::profileChanged);
    connect(store, &AppDataStore::preferencesChanged, this, &SettingsState::profileChanged);
    // A reset first reloads the draft from the store, then forgets the pending writes, as slots
    // run in the order they were connected.
    connect(services, &SectionServices::sessionFieldsReset, this, &SettingsState::loadSettingsDrafts);
    // Writes still on their way were the former session's: their outcome puts nothing back here.
    connect(services, &SectionServices::sessionFieldsReset, this, [this] {
        m_appearance.forgetPending();
        m_menu.forgetPending();
        m_name.forgetPending();
        m_picture.forgetPending();
    });
    // The menu changed elsewhere (the new-session wizard, another session):
    // the draft follows, or its next change would put the old menu back.
    connect(store, &AppDataStore::preferencesChanged, this, [this] {
        // The comparison lets other preference changes through without touching the draft. It also
        // ignores this object's own menu save, where the store has just been given the draft. When
        // a failed write puts the former menu back in the store, the lists differ, and this is how
        // the draft goes back too.
        if (!SidebarMenuItemConfig::listsEqual(m_menuDraft, this->store()->preferences().sidebarMenuItems))
            loadSettingsDrafts();
    });
    // Needed once here, because the connections above react to later changes and the draft would
    // otherwise start empty.
    loadSettingsDrafts();
}

QUrl SettingsState::pageSource() const
{
    return QUrl(QStringLiteral("qrc:/VelbraZevi/settings/qml/SettingsPage.qml"));
}

void registerSettingsSheets()
{
    SheetRegistry &registry = SheetRegistry::instance();
    registry.setContent(QStringLiteral("projectSettings"),
                        QUrl(QStringLiteral("qrc:/VelbraZevi/settings/qml/ProjectSettingsSheetView.qml")));
    registry.setContent(QStringLiteral("documentSettings"),
                        QUrl(QStringLiteral("qrc:/VelbraZevi/settings/qml/DocumentSettingsSheetView.qml")));
    registry.setContent(QStringLiteral("stockSettings"),
                        QUrl(QStringLiteral("qrc:/VelbraZevi/settings/qml/StockSettingsSheetView.qml")));
    // Both kinds share one view, because clients and services use the same sheet class with a
    // different module.
    for (const char *kind : {"clientSettings", "serviceSettings"})
        registry.setContent(QString::fromLatin1(kind),
                            QUrl(QStringLiteral("qrc:/VelbraZevi/settings/qml/TagSettingsSheetView.qml")));
}

// Finds the sheet by its kind and lets it load its draft for the key. A kind that matches none of
// the five is ignored. Title and mode are set before present(), and on every opening, so that a
// value from an earlier opening out of accounting does not linger.
void SettingsState::sheetOpened(const QString &kind, const QString &key)
{
    // Read at the moment of opening: the same sheet carries another title depending on the section
    // it is opened from.
    const bool fromAccounting = services()->selectedMenuKey() == QLatin1String("accounting");
    if (kind == m_projectSettings->kind()) {
        m_projectSettings->present(key);
    } else if (kind == m_documentSettings->kind()) {
        // From the accounting section the sheet is the receipts book's.
        m_documentSettings->setMode(fromAccounting ? SettingsRules::receiptsBookTitle() : QString());
        m_documentSettings->present(key);
    } else if (kind == m_stockSettings->kind()) {
        // From the accounting section it is the sheet of the expenses.
        m_stockSettings->setOverrideTitle(fromAccounting ? std::optional<QString>(QStringLiteral("dépenses"))
                                                         : std::nullopt);
        m_stockSettings->present(key);
    } else if (kind == m_clientTagSettings->kind()) {
        m_clientTagSettings->present(key);
    } else if (kind == m_serviceTagSettings->kind()) {
        m_serviceTagSettings->present(key);
    }
}

QString SettingsState::menuTitle(const QString &key) const
{
    // Built from the saved items, not from the draft, so a title follows what the store holds.
    return SidebarMenu::displayName(SidebarMenu::merged(store()->preferences().sidebarMenuItems), key);
}

// Screen --------------------------------------------------------------------------------------

void SettingsState::toggleAccordionSection(const QString &key)
{
    // One key is held, so opening a section closes the other. With "menu" open, "about" replaces
    // it, and "about" again gives the empty key, which closes it.
    setOpenAppSettingsSection(openAppSettingsSection() == key ? QString() : key);
}

// True means that the change is applied and its save started, not that the file holds it yet.
bool SettingsState::selectAppearanceMode(const QString &mode)
{
    const std::optional<AppAppearanceMode> chosen = fromRawValue<AppAppearanceMode>(mode);
    // Compared with the mode the services have in force, not with the stored preference. A text
    // that names no mode is refused here as well, before anything is touched.
    if (!chosen || mode == services()->appearanceMode())
        return false;
    // Has to be read before the edit below overwrites it; it is what a failed write returns to.
    const AppAppearanceMode before = store()->preferences().appearanceMode;
    store()->editPreferences([&](AppPreferences &preferences) { preferences.appearanceMode = *chosen; });
    services()->setAppearanceMode(mode);
    const auto change = m_appearance.changed(before);
    // The save ends later, when the sheets state may be gone; the guarded pointer then reads null
    // and the toast is skipped.
    const QPointer<SheetsState> sheets(services()->sheets());
    saveChange(change.putBack, [sheets, written = change.written] {
        written();
        if (sheets)
            sheets->showAppearanceSavedToast();
    });
    return true;
}

void SettingsState::saveChange(std::function<void()> putBack, std::function<void()> written)
{
    // Written after a save running, never dropped; a failure is told and the
    // store goes back to what the file holds.
    if (SheetsState *sheets = services()->sheets()) {
        // The two calls take their callbacks in opposite order: here the failure comes first,
        // below the success does.
        sheets->saveConfirmedCreation(std::move(putBack), std::move(written));
        return;
    }
    // Without sheets there is nowhere to show the message, so it is dropped and the value is just
    // put back.
    services()->saveInBackground(std::move(written), [putBack = std::move(putBack)](const QString &) { putBack(); });
}

// Menu organisation --------------------------------------------------------------------------------

void SettingsState::loadSettingsDrafts()
{
    // Replaces the whole draft, so a change in it that has not reached the store is lost.
    m_menuDraft = store()->preferences().sidebarMenuItems;
    Q_EMIT menuDraftChanged();
}

// Builds the cards from the draft, so a change shows before it is saved.
QVariantList SettingsState::menuCards() const
{
    QVariantList cards;
    for (int index : SettingsRules::menuCardIndexes(m_menuDraft)) {
        // The index is the entry's place in the full draft, not among the cards. If the draft
        // starts with "dashboard", which has no card, the first card carries index 1, and
        // toggleMenuItem expects that same 1.
        const SidebarMenuItemConfig &entry = m_menuDraft.at(index);
        cards << QVariantMap{{QStringLiteral("id"), entry.id.toString(QUuid::WithoutBraces)},
                             {QStringLiteral("index"), index},
                             {QStringLiteral("defaultKey"), entry.defaultKey},
                             {QStringLiteral("displayName"), entry.displayName},
                             {QStringLiteral("systemName"), entry.systemName},
                             {QStringLiteral("isEnabled"), entry.isEnabled},
                             {QStringLiteral("isLocked"), SettingsRules::isMenuCardLocked(m_menuDraft, index)},
                             {QStringLiteral("renamable"), entry.defaultKey == QLatin1String("projects")}};
    }
    return cards;
}

// Common end of the menu gestures, called once the draft has been edited.
void SettingsState::saveMenuOrganisationIfChanged()
{
    // Sent before the comparison, because the draft may have changed even when it now equals the
    // saved menu and no write follows.
    Q_EMIT menuDraftChanged();
    if (SidebarMenuItemConfig::listsEqual(m_menuDraft, store()->preferences().sidebarMenuItems))
        return;
    // A copy taken before the edit; afterwards the store holds the draft and the former menu could
    // no longer be read from it.
    const QList<SidebarMenuItemConfig> before = store()->preferences().sidebarMenuItems;
    store()->editPreferences([&](AppPreferences &preferences) { preferences.sidebarMenuItems = m_menuDraft; });
    const auto change = m_menu.changed(before);
    const QPointer<SheetsState> sheets(services()->sheets());
    saveChange(change.putBack, [sheets, written = change.written] {
        written();
        if (sheets)
            sheets->showMenuSavedToast();
    });
}

void SettingsState::toggleMenuItem(int index)
{
    // The rule reports whether it changed the draft; a refused toggle neither notifies nor saves.
    if (SettingsRules::toggleMenuEntry(m_menuDraft, index))
        saveMenuOrganisationIfChanged();
}

void SettingsState::renameProjectsMenuItem(const QString &name)
{
    if (SettingsRules::renameProjectsEntry(m_menuDraft, name))
        saveMenuOrganisationIfChanged();
}

// Starts a drag, or clears the current one when the text is not a valid identifier.
void SettingsState::beginMenuItemDrag(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    m_menuDrag.draggedID = uuid.isNull() ? std::nullopt : std::optional<QUuid>(uuid);
    // Written without braces, the same form as the "id" of the cards, so that the view can compare
    // the two texts.
    setDraggedMenuItemID(uuid.isNull() ? QString() : uuid.toString(QUuid::WithoutBraces));
}

void SettingsState::menuDragEntered(const QString &targetID)
{
    // The draft is rearranged and saved while the drag is still under way, card by card, rather
    // than at the drop.
    if (m_menuDrag.enter(m_menuDraft, QUuid::fromString(targetID)))
        saveMenuOrganisationIfChanged();
}

// The order was already saved on the way, so the drop just ends the drag and clears its mark on
// the screen.
void SettingsState::performMenuDrop()
{
    m_menuDrag.performDrop();
    setDraggedMenuItemID(QString());
}

// Steps count cards, not places in the draft. With cards at draft indexes 1, 2 and 4, moving the
// second by 1 aims at index 4 and passes over the entry without a card. An unknown identifier
// changes nothing.
void SettingsState::moveMenuItemBy(const QString &id, int step)
{
    const QList<int> cards = SettingsRules::menuCardIndexes(m_menuDraft);
    const QUuid uuid = QUuid::fromString(id);
    for (int i = 0; i < cards.size(); ++i) {
        if (m_menuDraft.at(cards.at(i)).id != uuid)
            continue;
        const int target = i + step;
        // No wrapping: the first card does not move up, nor the last one down.
        if (target < 0 || target >= cards.size())
            return;
        // A drag of its own applies the same reordering rule as the mouse, without disturbing the
        // one in m_menuDrag.
        SidebarMenu::MenuReorderDrag drag{uuid};
        if (drag.enter(m_menuDraft, m_menuDraft.at(cards.at(target)).id))
            saveMenuOrganisationIfChanged();
        // Leaves at once, because the card indexes were computed before the move and may no longer
        // fit the draft.
        return;
    }
}

void SettingsState::resetMenuOrganisation()
{
    m_menuDraft = SidebarMenuItemConfig::defaultItems();
    // When the saved menu is already the default one, this writes nothing and shows no toast.
    saveMenuOrganisationIfChanged();
}

// Session profile ----------------------------------------------------------------------------

QString SettingsState::sessionName() const
{
    return store()->sessionName();
}

QString SettingsState::passwordStatusText() const
{
    return SettingsRules::passwordStatusText(store()->preferences().appPassword);
}

QString SettingsState::storedPassword() const
{
    return store()->preferences().appPassword;
}

QString SettingsState::sessionAvatarSource() const
{
    if (const std::optional<QString> &name = store()->sessionProfileImageName()) {
        const QString preset = presetImageSource(*name);
        // A preset whose image is not found falls through to the photo instead of giving an empty
        // source.
        if (!preset.isEmpty())
            return preset;
    }
    return SessionPicture::photoSource(store()->sessionProfilePhotoData());
}

bool SettingsState::hasProfilePicture() const
{
    // Looks at what is stored, not at whether an image can be shown for it.
    return store()->sessionProfilePhotoData().has_value() || store()->sessionProfileImageName().has_value();
}

QString SettingsState::sessionProfileImageName() const
{
    return store()->sessionProfileImageName().value_or(QString());
}

QVariantList SettingsState::profileImagePresets()
{
    QVariantList presets;
    // The name is given whole, with its prefix, since that is the form selectPresetProfileImage
    // stores; the prefix is removed just for finding the image.
    for (const QString &name : SettingsRules::profileImagePresets())
        presets << QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("source"), presetImageSource(name)}};
    return presets;
}

void SettingsState::beginSessionNameEdit()
{
    setSessionProfileNameDraft(store()->sessionName());
    setIsEditingSessionProfileName(true);
}

void SettingsState::commitSessionNameEdit()
{
    // Surrounding spaces are dropped, so a name made of spaces is stored as an empty one.
    const QString name = sessionProfileNameDraft().trimmed();
    const QString before = store()->sessionName();
    store()->setSessionName(name);
    const auto change = m_name.changed(before);
    // The session picker shows the name once the file holds it.
    saveChange(change.putBack, [written = change.written, entry = recentEntry(*store()), name] {
        written();
        if (entry) {
            RecentFilesStore::shared().updateSession(*entry, std::nullopt,
                                                     name.isEmpty() ? std::nullopt : std::optional<QString>(name),
                                                     std::nullopt);
        }
    });
    // Editing ends without waiting for the write. After a failure the name goes back in the store,
    // and the field stays closed.
    setIsEditingSessionProfileName(false);
    setSessionProfileNameDraft(QString());
}

void SettingsState::cancelSessionNameEdit()
{
    // The typed text lives in the draft until it is committed, so cancelling has nothing to undo
    // in the store.
    setIsEditingSessionProfileName(false);
    setSessionProfileNameDraft(QString());
}

void SettingsState::selectPresetProfileImage(const QString &assetName)
{
    // Choosing a preset removes the photo in the same change, and storing a photo removes the
    // preset, so a choice made here leaves one of the two.
    storePicture({std::nullopt, assetName}, [entry = recentEntry(*store()), assetName] {
        if (entry)
            RecentFilesStore::shared().updateSession(*entry, std::nullopt, std::nullopt, assetName);
    });
    setShowProfileImagePopover(false);
}

void SettingsState::chooseProfilePhotoFromFiles()
{
    // The choice may come after this object is gone, so the callback holds a guarded pointer and
    // does nothing then.
    const QPointer<SettingsState> self(this);
    FilePanels::current().chooseFileToOpen(
        QStringLiteral("Choisir une photo de profil"),
        {QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic)")},
        [self](const QUrl &url) {
            // An empty address means that no file was chosen; the current picture stays.
            if (self && !url.isEmpty())
                self->useProfilePhotoFile(url);
        });
}

bool SettingsState::useProfilePhotoFile(const QUrl &file)
{
    if (!file.isLocalFile())
        return false;
    QImageReader reader(file.toLocalFile());
    // Must be set before read(): the orientation recorded in the file is then applied, and photos
    // taken with the camera turned come out upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A null image covers a missing file, damaged content and a format without a reader alike.
    if (image.isNull())
        return false;
    // The image data itself is stored, not the path, so the session keeps its picture when the
    // chosen file is moved or deleted.
    storeSessionProfilePhoto(downscaledJPEGData(image, 300, 0.85));
    return true;
}

void SettingsState::storeSessionProfilePhoto(const std::optional<QByteArray> &data)
{
    storePicture({data, std::nullopt}, [entry = recentEntry(*store()), data] {
        if (entry)
            RecentFilesStore::shared().updateSession(*entry, data, std::nullopt, std::nullopt);
    });
    setShowProfileImagePopover(false);
}

SettingsState::Picture SettingsState::storedPicture() const
{
    return {store()->sessionProfilePhotoData(), store()->sessionProfileImageName()};
}

void SettingsState::storePicture(const Picture &picture, std::function<void()> written)
{
    // Both halves are read before the first setter runs; read later, the pair would mix the former
    // picture with the new one.
    const Picture before = storedPicture();
    store()->setSessionProfilePhotoData(picture.first);
    store()->setSessionProfileImageName(picture.second);
    const auto change = m_picture.changed(before);
    // The session picker shows the picture once the file holds it.
    saveChange(change.putBack, [done = change.written, written = std::move(written)] {
        // The pending change is settled first, then the caller's own step updates the recent
        // sessions.
        done();
        written();
    });
}

void SettingsState::removeSessionProfileImage()
{
    // Neither photo nor preset is left. The recent entry has a call of its own for this, as
    // updateSession is given no value for the fields that a change leaves alone.
    storePicture({std::nullopt, std::nullopt}, [entry = recentEntry(*store())] {
        if (entry)
            RecentFilesStore::shared().clearProfileImage(*entry);
    });
    setShowProfileImagePopover(false);
}

// Session password ----------------------------------------------------------------------------

void SettingsState::openPasswordEditSheet()
{
    setShowPasswordEditSheet(true);
}

void SettingsState::storeNewPassword(const QString &newPassword)
{
    // One save at a time: a second call would take the first, still unwritten digest for the
    // former code and could put that back after a failure.
    if (isSavingPassword())
        return;
    // Only the digest is kept; the typed code goes no further.
    const QString digest = AppDataStore::codeDigest(newPassword);
    const QString previous = store()->preferences().appPassword;
    store()->editPreferences([&](AppPreferences &preferences) { preferences.appPassword = digest; });
    // Raised before the save starts and lowered in both outcomes; if it stayed up, later calls
    // would return at the test above.
    setIsSavingPassword(true);
    const QPointer<SettingsState> self(this);
    // Goes straight to the services, not through saveChange, because success must close the sheet
    // and failure must leave it open.
    services()->saveInBackground(
        [self] {
            if (!self)
                return;
            self->setIsSavingPassword(false);
            self->setShowPasswordEditSheet(false);
        },
        [self, previous, digest](const QString &) {
            if (!self)
                return;
            self->setIsSavingPassword(false);
            // The former code stays in force; the sheet stays open for another try.
            if (self->store()->preferences().appPassword == digest) {
                // Reached when the store still holds the digest written here. If another code has
                // taken its place meanwhile, for instance from a newly opened session, that one is
                // left alone.
                self->store()->editPreferences(
                    [&](AppPreferences &preferences) { preferences.appPassword = previous; });
            }
        });
}
