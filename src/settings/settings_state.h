#pragma once

// The settings section: the settings screen (session profile and password,
// appearance, menu organisation, about) and the settings sheets of the
// activities, documents and stock sections, whose drafts it loads when the
// sheet chain presents them.

#include "model/preferences_records.h"
#include "navigation/sidebar_menu.h"
#include "platform/property.h"
#include "section/section_state.h"
#include "settings/setting_put_back.h"

#include <QVariantList>

class DocumentSettingsSheet;
class ProjectSettingsSheet;
class SheetsState;
class StockSettingsSheet;
class TagSettingsSheet;

Q_MOC_INCLUDE("settings/settings_sheets.h")
Q_MOC_INCLUDE("sheets/sheets_state.h")

class SettingsState : public SectionState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Registered by the main view.")
    // Key of the open section of the screen ("appearance", "menu", "about"); empty: none.
    VZ_PROPERTY(QString, openAppSettingsSection, setOpenAppSettingsSection)
    // Session profile.
    VZ_PROPERTY(bool, isEditingSessionProfileName, setIsEditingSessionProfileName, false)
    VZ_PROPERTY(QString, sessionProfileNameDraft, setSessionProfileNameDraft)
    VZ_PROPERTY(bool, showProfileImagePopover, setShowProfileImagePopover, false)
    VZ_PROPERTY(bool, showPasswordEditSheet, setShowPasswordEditSheet, false)
    // A new code is being written: the sheet closes once it is.
    VZ_READONLY_PROPERTY(bool, isSavingPassword, setIsSavingPassword, false)
    Q_PROPERTY(QString sessionName READ sessionName NOTIFY profileChanged)
    Q_PROPERTY(QString passwordStatusText READ passwordStatusText NOTIFY profileChanged)
    Q_PROPERTY(QString storedPassword READ storedPassword NOTIFY profileChanged)
    // The picture of the session: a preset's image, else the photo; "" for the placeholder.
    Q_PROPERTY(QString sessionAvatarSource READ sessionAvatarSource NOTIFY profileChanged)
    Q_PROPERTY(bool hasProfilePicture READ hasProfilePicture NOTIFY profileChanged)
    Q_PROPERTY(QString sessionProfileImageName READ sessionProfileImageName NOTIFY profileChanged)
    // {name, source} of the 16 preset pictures ("" when the image is not shipped).
    Q_PROPERTY(QVariantList profileImagePresets READ profileImagePresets CONSTANT)
    // Menu organisation: one card per entry but "settings" and "dashboard":
    // {id, index, defaultKey, displayName, systemName, isEnabled, isLocked, renamable}.
    Q_PROPERTY(QVariantList menuCards READ menuCards NOTIFY menuDraftChanged)
    VZ_READONLY_PROPERTY(QString, draggedMenuItemID, setDraggedMenuItemID)
    // The settings sheets of the other sections.
    Q_PROPERTY(ProjectSettingsSheet *projectSettings READ projectSettings CONSTANT)
    Q_PROPERTY(DocumentSettingsSheet *documentSettings READ documentSettings CONSTANT)
    Q_PROPERTY(StockSettingsSheet *stockSettings READ stockSettings CONSTANT)
    Q_PROPERTY(TagSettingsSheet *clientTagSettings READ clientTagSettings CONSTANT)
    Q_PROPERTY(TagSettingsSheet *serviceTagSettings READ serviceTagSettings CONSTANT)

public:
    SettingsState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);

    QUrl pageSource() const override;

    QString sessionName() const;
    QString passwordStatusText() const;
    QString storedPassword() const;
    QString sessionAvatarSource() const;
    bool hasProfilePicture() const;
    QString sessionProfileImageName() const;
    static QVariantList profileImagePresets();
    QVariantList menuCards() const;
    const QList<SidebarMenuItemConfig> &sidebarMenuItemsDraft() const { return m_menuDraft; }
    ProjectSettingsSheet *projectSettings() const { return m_projectSettings; }
    DocumentSettingsSheet *documentSettings() const { return m_documentSettings; }
    StockSettingsSheet *stockSettings() const { return m_stockSettings; }
    TagSettingsSheet *clientTagSettings() const { return m_clientTagSettings; }
    TagSettingsSheet *serviceTagSettings() const { return m_serviceTagSettings; }

    // The title of a section as the sidebar shows it.
    Q_INVOKABLE QString menuTitle(const QString &key) const;

    // Screen --------------------------------------------------------------------------------
    Q_INVOKABLE void toggleAccordionSection(const QString &key);
    // Stores the appearance and saves ("Apparence enregistrée"); false, and
    // nothing done, when it is the one in force. The window follows it, and
    // goes back with the store when the write fails.
    Q_INVOKABLE bool selectAppearanceMode(const QString &mode);

    // Menu organisation: each change is saved at once ("Menu enregistré");
    // one the file did not take goes back, in the store and the draft.
    Q_INVOKABLE void toggleMenuItem(int index);
    Q_INVOKABLE void renameProjectsMenuItem(const QString &name);
    Q_INVOKABLE void beginMenuItemDrag(const QString &id);
    // The drag passes over a card: the dragged entry takes its place.
    Q_INVOKABLE void menuDragEntered(const QString &targetID);
    Q_INVOKABLE void performMenuDrop();
    // Moves an entry one card up or down (the keyboard's way of reordering).
    Q_INVOKABLE void moveMenuItemBy(const QString &id, int step);
    Q_INVOKABLE void resetMenuOrganisation();
    // Reloads the draft from the store (a session opened or reset).
    void loadSettingsDrafts();

    // Session profile ----------------------------------------------------------------------------
    // The name and the picture are saved at once; the recent sessions show
    // them once the file holds them, and a failed write puts the former back.
    Q_INVOKABLE void beginSessionNameEdit();
    Q_INVOKABLE void commitSessionNameEdit();
    Q_INVOKABLE void cancelSessionNameEdit();
    Q_INVOKABLE void selectPresetProfileImage(const QString &assetName);
    // "Choisir un fichier": an image file, stored downscaled as the session photo.
    Q_INVOKABLE void chooseProfilePhotoFromFiles();
    // False when the file gives no image (nothing changes then).
    Q_INVOKABLE bool useProfilePhotoFile(const QUrl &file);
    Q_INVOKABLE void removeSessionProfileImage();

    // Session password ----------------------------------------------------------------------------
    Q_INVOKABLE void openPasswordEditSheet();
    // The password sheet's checks passed: its digest is stored and saved in the background;
    // the sheet closes after a good save, a failed one keeps the former code and the sheet.
    Q_INVOKABLE void storeNewPassword(const QString &newPassword);

Q_SIGNALS:
    void profileChanged();
    void menuDraftChanged();

private:
    void sheetOpened(const QString &kind, const QString &key);
    void saveMenuOrganisationIfChanged();
    void storeSessionProfilePhoto(const std::optional<QByteArray> &data);
    // The session's picture: a photo, a preset's name, or neither.
    using Picture = std::pair<std::optional<QByteArray>, std::optional<QString>>;
    Picture storedPicture() const;
    void storePicture(const Picture &picture, std::function<void()> written);
    // Saves an immediate change, never refused: `written` once the file holds
    // it, `putBack` when the write fails ("Enregistrement impossible" is told).
    void saveChange(std::function<void()> putBack, std::function<void()> written);

    QList<SidebarMenuItemConfig> m_menuDraft;
    SidebarMenu::MenuReorderDrag m_menuDrag;
    ProjectSettingsSheet *m_projectSettings;
    DocumentSettingsSheet *m_documentSettings;
    StockSettingsSheet *m_stockSettings;
    TagSettingsSheet *m_clientTagSettings;
    TagSettingsSheet *m_serviceTagSettings;
    // What the file holds of each immediate change while its write is on its way.
    SettingPutBack<AppAppearanceMode> m_appearance;
    SettingPutBack<QList<SidebarMenuItemConfig>> m_menu;
    SettingPutBack<QString> m_name;
    SettingPutBack<Picture> m_picture;
};

// Gives the sheet chain the contents of the activities, documents and stock settings sheets.
void registerSettingsSheets();
