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
    const QUrl url = store.defaultCDBFileURL().isEmpty() ? AppDataStore::defaultDatabaseURL()
                                                         : store.defaultCDBFileURL();
    return RecentFilesStore::shared().entry(RecentFilesStore::urlKey(url));
}

QString presetImageSource(const QString &assetName)
{
    // Presets are stored as "Clair/<name>"; the images are shipped under <name>.
    return RecordImages::assetSource(assetName.section(QLatin1Char('/'), -1)).toString();
}

} // namespace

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
{
    registerSettingsSheets();
    if (SheetsState *sheets = services->sheets()) {
        // The settings sheets reach their drafts through their own chain.
        for (const SettingsSheetBase *sheet : std::initializer_list<const SettingsSheetBase *>{
                 m_projectSettings, m_documentSettings, m_stockSettings, m_clientTagSettings, m_serviceTagSettings})
            sheets->chain()->setSheetOwner(sheet->kind(), this);
        connect(sheets->chain(), &SheetChain::sheetOpened, this, &SettingsState::sheetOpened);
    }
    connect(store, &AppDataStore::sessionNameChanged, this, &SettingsState::profileChanged);
    connect(store, &AppDataStore::sessionProfilePhotoDataChanged, this, &SettingsState::profileChanged);
    connect(store, &AppDataStore::sessionProfileImageNameChanged, this, &SettingsState::profileChanged);
    connect(store, &AppDataStore::preferencesChanged, this, &SettingsState::profileChanged);
    connect(services, &SectionServices::sessionFieldsReset, this, &SettingsState::loadSettingsDrafts);
    // The menu changed elsewhere (the new-session wizard, another session):
    // the draft follows, or its next change would put the old menu back.
    connect(store, &AppDataStore::preferencesChanged, this, [this] {
        if (!SidebarMenuItemConfig::listsEqual(m_menuDraft, this->store()->preferences().sidebarMenuItems))
            loadSettingsDrafts();
    });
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
    for (const char *kind : {"clientSettings", "serviceSettings"})
        registry.setContent(QString::fromLatin1(kind),
                            QUrl(QStringLiteral("qrc:/VelbraZevi/settings/qml/TagSettingsSheetView.qml")));
}

void SettingsState::sheetOpened(const QString &kind, const QString &key)
{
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
    return SidebarMenu::displayName(SidebarMenu::merged(store()->preferences().sidebarMenuItems), key);
}

// Screen --------------------------------------------------------------------------------------

void SettingsState::toggleAccordionSection(const QString &key)
{
    setOpenAppSettingsSection(openAppSettingsSection() == key ? QString() : key);
}

bool SettingsState::selectAppearanceMode(const QString &mode)
{
    const std::optional<AppAppearanceMode> chosen = fromRawValue<AppAppearanceMode>(mode);
    if (!chosen || mode == services()->appearanceMode())
        return false;
    store()->editPreferences([&](AppPreferences &preferences) { preferences.appearanceMode = *chosen; });
    SheetsState *sheets = services()->sheets();
    services()->saveInBackground([sheets] {
        if (sheets)
            sheets->showAppearanceSavedToast();
    });
    return true;
}

// Menu organisation --------------------------------------------------------------------------------

void SettingsState::loadSettingsDrafts()
{
    m_menuDraft = store()->preferences().sidebarMenuItems;
    Q_EMIT menuDraftChanged();
}

QVariantList SettingsState::menuCards() const
{
    QVariantList cards;
    for (int index : SettingsRules::menuCardIndexes(m_menuDraft)) {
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

void SettingsState::saveMenuOrganisationIfChanged()
{
    Q_EMIT menuDraftChanged();
    if (SidebarMenuItemConfig::listsEqual(m_menuDraft, store()->preferences().sidebarMenuItems))
        return;
    store()->editPreferences([&](AppPreferences &preferences) { preferences.sidebarMenuItems = m_menuDraft; });
    SheetsState *sheets = services()->sheets();
    services()->saveInBackground([sheets] {
        if (sheets)
            sheets->showMenuSavedToast();
    });
}

void SettingsState::toggleMenuItem(int index)
{
    if (SettingsRules::toggleMenuEntry(m_menuDraft, index))
        saveMenuOrganisationIfChanged();
}

void SettingsState::renameProjectsMenuItem(const QString &name)
{
    if (SettingsRules::renameProjectsEntry(m_menuDraft, name))
        saveMenuOrganisationIfChanged();
}

void SettingsState::beginMenuItemDrag(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    m_menuDrag.draggedID = uuid.isNull() ? std::nullopt : std::optional<QUuid>(uuid);
    setDraggedMenuItemID(uuid.isNull() ? QString() : uuid.toString(QUuid::WithoutBraces));
}

void SettingsState::menuDragEntered(const QString &targetID)
{
    if (m_menuDrag.enter(m_menuDraft, QUuid::fromString(targetID)))
        saveMenuOrganisationIfChanged();
}

void SettingsState::performMenuDrop()
{
    m_menuDrag.performDrop();
    setDraggedMenuItemID(QString());
}

void SettingsState::moveMenuItemBy(const QString &id, int step)
{
    const QList<int> cards = SettingsRules::menuCardIndexes(m_menuDraft);
    const QUuid uuid = QUuid::fromString(id);
    for (int i = 0; i < cards.size(); ++i) {
        if (m_menuDraft.at(cards.at(i)).id != uuid)
            continue;
        const int target = i + step;
        if (target < 0 || target >= cards.size())
            return;
        SidebarMenu::MenuReorderDrag drag{uuid};
        if (drag.enter(m_menuDraft, m_menuDraft.at(cards.at(target)).id))
            saveMenuOrganisationIfChanged();
        return;
    }
}

void SettingsState::resetMenuOrganisation()
{
    m_menuDraft = SidebarMenuItemConfig::defaultItems();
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
        if (!preset.isEmpty())
            return preset;
    }
    return SessionPicture::photoSource(store()->sessionProfilePhotoData());
}

bool SettingsState::hasProfilePicture() const
{
    return store()->sessionProfilePhotoData().has_value() || store()->sessionProfileImageName().has_value();
}

QString SettingsState::sessionProfileImageName() const
{
    return store()->sessionProfileImageName().value_or(QString());
}

QVariantList SettingsState::profileImagePresets()
{
    QVariantList presets;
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
    const QString name = sessionProfileNameDraft().trimmed();
    store()->setSessionName(name);
    services()->saveInBackground();
    if (const std::optional<RecentEntry> entry = recentEntry(*store())) {
        RecentFilesStore::shared().updateSession(*entry, std::nullopt,
                                                 name.isEmpty() ? std::nullopt : std::optional<QString>(name),
                                                 std::nullopt);
    }
    setIsEditingSessionProfileName(false);
    setSessionProfileNameDraft(QString());
}

void SettingsState::cancelSessionNameEdit()
{
    setIsEditingSessionProfileName(false);
    setSessionProfileNameDraft(QString());
}

void SettingsState::selectPresetProfileImage(const QString &assetName)
{
    store()->setSessionProfileImageName(assetName);
    store()->setSessionProfilePhotoData(std::nullopt);
    services()->saveInBackground();
    if (const std::optional<RecentEntry> entry = recentEntry(*store()))
        RecentFilesStore::shared().updateSession(*entry, std::nullopt, std::nullopt, assetName);
    setShowProfileImagePopover(false);
}

void SettingsState::chooseProfilePhotoFromFiles()
{
    const QPointer<SettingsState> self(this);
    FilePanels::current().chooseFileToOpen(
        QStringLiteral("Choisir une photo de profil"),
        {QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic)")},
        [self](const QUrl &url) {
            if (self && !url.isEmpty())
                self->useProfilePhotoFile(url);
        });
}

bool SettingsState::useProfilePhotoFile(const QUrl &file)
{
    if (!file.isLocalFile())
        return false;
    QImageReader reader(file.toLocalFile());
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    storeSessionProfilePhoto(downscaledJPEGData(image, 300, 0.85));
    return true;
}

void SettingsState::storeSessionProfilePhoto(const std::optional<QByteArray> &data)
{
    store()->setSessionProfilePhotoData(data);
    store()->setSessionProfileImageName(std::nullopt);
    services()->saveInBackground();
    if (const std::optional<RecentEntry> entry = recentEntry(*store()))
        RecentFilesStore::shared().updateSession(*entry, data, std::nullopt, std::nullopt);
    setShowProfileImagePopover(false);
}

void SettingsState::removeSessionProfileImage()
{
    store()->setSessionProfilePhotoData(std::nullopt);
    store()->setSessionProfileImageName(std::nullopt);
    services()->saveInBackground();
    if (const std::optional<RecentEntry> entry = recentEntry(*store()))
        RecentFilesStore::shared().clearProfileImage(*entry);
    setShowProfileImagePopover(false);
}

// Session password ----------------------------------------------------------------------------

void SettingsState::openPasswordEditSheet()
{
    setShowPasswordEditSheet(true);
}

void SettingsState::storeNewPassword(const QString &newPassword)
{
    if (isSavingPassword())
        return;
    // Only the digest is kept; the typed code goes no further.
    const QString digest = AppDataStore::codeDigest(newPassword);
    const QString previous = store()->preferences().appPassword;
    store()->editPreferences([&](AppPreferences &preferences) { preferences.appPassword = digest; });
    setIsSavingPassword(true);
    const QPointer<SettingsState> self(this);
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
                self->store()->editPreferences(
                    [&](AppPreferences &preferences) { preferences.appPassword = previous; });
            }
        });
}
