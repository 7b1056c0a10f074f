#pragma once

// The main view of the main window: it owns the session's store and one state
// object per group of screens, and holds the window-wide state itself. QML
// reaches a screen's state as contentView.<group>.<property>.
//
// The sections (SectionState, registered in sections.cpp) tell the main view
// their menu keys, selected records, creation forms, settings sheet and page,
// so that the menu commands, the page header's add button, the floating
// settings button and the page shown act on the section on screen without
// knowing its state object. The state objects reach the main view through the
// services it gives them (section_services.h), never through this class.

#include "appcore/recent_files_store.h"
#include "platform/property.h"
#include "section/record_selection.h"

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class ActionFeedback;
struct ClientItem;
class AppAlertConfig;
class AppDataStore;
class ChangeHandlers;
class NotificationsState;
class ShellState;
class NavigationState;
class ComponentsState;
class ListsState;
class HelpState;
class SearchState;
class SectionState;
class SheetsState;
class SheetServiceFunctions;
class WindowServices;

Q_MOC_INCLUDE("store/app_data_store.h")
Q_MOC_INCLUDE("mainwindow/shell_state.h")
Q_MOC_INCLUDE("navigation/navigation_state.h")
Q_MOC_INCLUDE("components/components_state.h")
Q_MOC_INCLUDE("lists/lists_state.h")
Q_MOC_INCLUDE("help/help_state.h")
Q_MOC_INCLUDE("search/search_state.h")
Q_MOC_INCLUDE("sheets/sheets_state.h")
Q_MOC_INCLUDE("section/section_state.h")
Q_MOC_INCLUDE("components/app_alert.h")
Q_MOC_INCLUDE("notifications/notifications_state.h")

class ContentView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view is created by the application.")

    Q_PROPERTY(AppDataStore *store READ store CONSTANT)
    Q_PROPERTY(ShellState *shell READ shell CONSTANT)
    Q_PROPERTY(NavigationState *navigation READ navigation CONSTANT)
    Q_PROPERTY(ComponentsState *components READ components CONSTANT)
    Q_PROPERTY(ListsState *lists READ lists CONSTANT)
    Q_PROPERTY(HelpState *help READ help CONSTANT)
    // The global search overlay.
    Q_PROPERTY(SearchState *search READ search CONSTANT)
    // The modal layer: sheets, popups of linked records, deletions.
    Q_PROPERTY(SheetsState *sheets READ sheets CONSTANT)
    // The notification centre, its toasts and the desktop notifications.
    Q_PROPERTY(NotificationsState *notifications READ notifications CONSTANT)
    // The section of the menu key on screen (null for none) and its page.
    Q_PROPERTY(SectionState *currentSection READ currentSection NOTIFY selectedMenuKeyChanged)
    Q_PROPERTY(QUrl pageSource READ pageSource NOTIFY pageSourceChanged)
    // The alert card a section asked for; its identifier, empty while none.
    Q_PROPERTY(QString sectionAlertKey READ sectionAlertKey NOTIFY sectionAlertChanged)

public:
    // How the launch screen enters and leaves the window.
    enum LaunchTransitionKind { Fade, TowardLock, TowardSessions };
    Q_ENUM(LaunchTransitionKind)

private:
    // Values kept in the user settings; writing one writes its key at once.
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE setHasCompletedOnboarding NOTIFY hasCompletedOnboardingChanged)

    VZ_PROPERTY(bool, showLaunchOverlay, setShowLaunchOverlay, true)
    // False for the moment the launch screen must stand in place at once,
    // without its transition (behind the disconnection cover).
    VZ_READONLY_PROPERTY(bool, animatesLaunchOverlay, setAnimatesLaunchOverlay, true)
    VZ_PROPERTY(bool, isSaving, setIsSaving, false)
    VZ_PROPERTY(bool, showDisconnectingOverlay, setShowDisconnectingOverlay, false)
    // How long the disconnection cover takes to fade away (ms): quick after a
    // session switch, slower when it uncovers the launch screen.
    VZ_READONLY_PROPERTY(int, disconnectingFadeOutMs, setDisconnectingFadeOutMs, 350)
    // "Ouverture de la session…": an open of a file runs (its read, then the
    // writes of the session left); the cover fades in after a moment, so
    // that a quick open does not flash it.
    VZ_READONLY_PROPERTY(bool, showOpeningOverlay, setShowOpeningOverlay, false)
    VZ_PROPERTY(bool, launchInstant, setLaunchInstant, false)
    VZ_PROPERTY(bool, launchSessionPicker, setLaunchSessionPicker, false)
    VZ_PROPERTY(bool, launchInstantLockScreen, setLaunchInstantLockScreen, false)
    VZ_PROPERTY(bool, sessionIsConnected, setSessionIsConnected, false)
    VZ_PROPERTY(QUuid, launchViewID, setLaunchViewID, QUuid::createUuid())
    VZ_PROPERTY(LaunchTransitionKind, launchTransition, setLaunchTransition, Fade)
    VZ_PROPERTY(bool, showQuitSessionAlert, setShowQuitSessionAlert, false)
    // Empty: none.
    VZ_PROPERTY(QUrl, pendingOpenURL, setPendingOpenURL)
    VZ_PROPERTY(bool, showAbandonOnboardingForFile, setShowAbandonOnboardingForFile, false)
    VZ_PROPERTY(bool, showAbandonOnboardingForEntry, setShowAbandonOnboardingForEntry, false)
    VZ_PROPERTY(bool, showSwitchSessionForRecentAlert, setShowSwitchSessionForRecentAlert, false)
    VZ_PROPERTY(bool, showAlreadyOpenAlert, setShowAlreadyOpenAlert, false)
    VZ_PROPERTY(bool, showMissingFileAlert, setShowMissingFileAlert, false)
    VZ_PROPERTY(QString, selectedMenuKey, setSelectedMenuKey, QStringLiteral("dashboard"))
    VZ_PROPERTY(bool, isWindowFullScreen, setIsWindowFullScreen, false)
    VZ_PROPERTY(bool, isSwitchingSection, setIsSwitchingSection, false)
    VZ_PROPERTY(bool, showSaveFailedAlert, setShowSaveFailedAlert, false)
    VZ_PROPERTY(QString, saveFailedMessage, setSaveFailedMessage)
    VZ_PROPERTY(bool, isDataLoaded, setIsDataLoaded, false)
    VZ_PROPERTY(bool, isTopBarSearchFocused, setIsTopBarSearchFocused, false)
    // The stored text of the appearance: "Sombre" or "Clair".
    VZ_PROPERTY(QString, appearanceMode, setAppearanceMode, QStringLiteral("Sombre"))
    // A logo chosen in the settings and not saved yet; empty: the saved one.
    VZ_PROPERTY(QUrl, managerLogoURL, setManagerLogoURL)
    VZ_PROPERTY(bool, isLoadingScreenVisible, setIsLoadingScreenVisible, true)
    VZ_PROPERTY(bool, didAnimateEntry, setDidAnimateEntry, false)

    // "Nouvelle session ?" of the menu command, and a failed open, export or
    // copy of a session file ("Ouverture impossible", …): title and error text.
    VZ_PROPERTY(bool, showNewSessionAlert, setShowNewSessionAlert, false)
    VZ_PROPERTY(bool, showSessionFileErrorAlert, setShowSessionFileErrorAlert, false)
    VZ_READONLY_PROPERTY(QString, sessionFileErrorTitle, setSessionFileErrorTitle)
    VZ_READONLY_PROPERTY(QString, sessionFileErrorMessage, setSessionFileErrorMessage)

    // The main layout (tab strip, sidebar, page) is on screen: neither the
    // loading screen nor the lock overlay stands in its place. The screens keep
    // their derived data in step with the store only meanwhile.
    VZ_READONLY_PROPERTY(bool, isMainLayoutShown, setIsMainLayoutShown, false)
    // The launch screen shows the lock page of the session held, which the
    // code typed there enters as it is: the main layout is made meanwhile,
    // hidden and not appeared, so that it shows the moment the code is taken.
    VZ_PROPERTY(bool, prepareMainLayout, setPrepareMainLayout, false)
    // Once made, it is drawn under the launch screen, which covers it whole,
    // at moments when nothing else moves there: see-through (1) as its page
    // is while it enters, then whole (2). The renderer makes what it draws
    // then, not as the session is entered (a software renderer took a tenth
    // of a second or more for each).
    VZ_PROPERTY(int, drawMainLayoutAhead, setDrawMainLayoutAhead, 0)

    // The session's name as shown: trimmed, else the session file's name, cut to 20 characters.
    Q_PROPERTY(QString sessionDisplayName READ sessionDisplayName NOTIFY sessionDisplayNameChanged)
    // The session's own logo: the one chosen and not saved yet, else the saved one; empty when none.
    Q_PROPERTY(QUrl profileLogoURL READ profileLogoURL NOTIFY profileLogoURLChanged)
    // The image source of the application logo: the session's logo when it gives an image, else the built-in logo.
    Q_PROPERTY(QString appLogoSource READ appLogoSource NOTIFY profileLogoURLChanged)
    // The floating settings button of the page area shows.
    Q_PROPERTY(bool showsSectionSettingsButton READ showsSectionSettingsButton NOTIFY sectionStateChanged)
    // The display name of the recent session waiting for an answer or whose file is missing.
    Q_PROPERTY(QString missingFileDisplayName READ missingFileDisplayName NOTIFY missingFileEntryChanged)

public:
    // Creates the session's store (which loads the session) unless one is given.
    explicit ContentView(AppDataStore *store = nullptr, QObject *parent = nullptr);
    ~ContentView() override;

    AppDataStore *store() const { return m_store; }
    ShellState *shell() const { return m_shell; }
    NavigationState *navigation() const { return m_navigation; }
    ComponentsState *components() const { return m_components; }
    ListsState *lists() const { return m_lists; }
    HelpState *help() const { return m_help; }
    SearchState *search() const { return m_search; }
    SheetsState *sheets() const { return m_sheets; }
    NotificationsState *notifications() const { return m_notifications; }
    // What is derived from the store's lists, brought up to date in one order.
    ChangeHandlers *changeHandlers() const { return m_changeHandlers; }
    // What the state objects of the window ask of it.
    WindowServices *services() const;

    bool hasCompletedOnboarding() const;
    void setHasCompletedOnboarding(bool value);

    // Recent sessions waiting for an answer, or whose file is missing.
    const std::optional<RecentEntry> &pendingOpenEntry() const;
    void setPendingOpenEntry(const std::optional<RecentEntry> &entry);
    const std::optional<RecentEntry> &missingFileEntry() const;
    void setMissingFileEntry(const std::optional<RecentEntry> &entry);
    QString missingFileDisplayName() const;

    // Derived values ---------------------------------------------------------------
    QString sessionDisplayName() const;
    QUrl profileLogoURL() const;
    QString appLogoSource() const;
    // The title of a section: the display name of its menu item, else the key capitalised.
    Q_INVOKABLE QString menuDisplayName(const QString &key) const;
    // "invoice logo", "recurring": each word with its first letter in upper case.
    static QString capitalizedWords(const QString &text);
    // The image source of the built-in logo.
    static QString builtInLogoSource();

    // Sections ---------------------------------------------------------------------
    // Adds a section (the main view takes it over); it replaces any section
    // registered before for one of its menu keys.
    void addSection(SectionState *section);
    const QList<SectionState *> &sections() const { return m_sections; }
    // The section of a menu key, or null.
    Q_INVOKABLE SectionState *section(const QString &menuKey) const;
    SectionState *currentSection() const { return section(selectedMenuKey()); }
    // The page of the section on screen; the settings page for a key without one.
    QUrl pageSource() const;
    // Call when something that a section's conditions read has changed.
    Q_INVOKABLE void sectionStateDidChange();

    bool showsSectionSettingsButton() const;
    // The clients that the client filters of the projects and documents pages
    // offer: those with a project that is not of type "Personnel", or with a
    // document; in the order of the clients list.
    QList<ClientItem> projectsPageClients() const;
    QList<ClientItem> documentsPageClients() const;

    // The gear button's action: the settings sheet of the section on screen.
    Q_INVOKABLE void openSectionSettings();

    // Selects no record in any section. Locking, leaving a section, log-out, a new
    // session and the reset after an open call it.
    Q_INVOKABLE void clearSelections();
    // Selects no record of those kinds (the sidebar's navigation clears some
    // sections and keeps the one it goes to).
    void clearSelections(RecordSelections which);

    // Menu commands -----------------------------------------------------------------
    // "Nouveau", the page header's add button and the first-record buttons of empty lists.
    Q_INVOKABLE void handleShortcutNew();
    Q_INVOKABLE void handleShortcutEdit();
    Q_INVOKABLE void handleShortcutPDF();
    // "Enregistrer": background save, then "Enregistré" or "Enregistrement impossible".
    Q_INVOKABLE void handleShortcutSave();
    // "Rechercher": the page header's search field takes the focus.
    Q_INVOKABLE void handleShortcutFocusSearch();
    // Keeps "Nouveau", "Modifier" and "Exporter en PDF" of the menu in step with
    // the section on screen and its selection.
    Q_INVOKABLE void syncMenuCommandState();

    // Startup and window -------------------------------------------------------------
    // The main view came on screen: preferences, reveal of the content, dashboard,
    // menu state, version check.
    Q_INVOKABLE void handleMainViewAppear();
    Q_INVOKABLE void loadAppearancePreferences();
    Q_INVOKABLE void setWindowFullScreen(bool fullScreen);
    // The title of the main window is always "Velbra Zevi"; reset it one turn later.
    Q_INVOKABLE void scheduleWindowTitleReset();
    // The main layout came on screen (after the loading screen, after each
    // unlock) or went.
    Q_INVOKABLE void mainLayoutDidAppear();
    Q_INVOKABLE void mainLayoutDidDisappear();
    // No field of the window that has the focus keeps the keyboard.
    Q_INVOKABLE void resetKeyboardFocus();
    // The saving capsule shows while any background save runs.
    void beginBackgroundSave();
    void endBackgroundSave();
    // Common end of the background saves: one fewer running, then one of the actions.
    void finishBackgroundSave(const std::optional<QString> &error, const std::function<void()> &onSuccess,
                              const std::function<void(const QString &)> &onFailure);
    // "Enregistrement impossible" with the error and the offer to copy the session elsewhere.
    Q_INVOKABLE void reportSaveFailure(const QString &message);
    // The same under another title (« Enregistrement incomplet »).
    void reportSaveFailure(const QString &message, const QString &title);
    Q_INVOKABLE void showSavedFeedback();
    Q_INVOKABLE void showDeletionFailedFeedback(const QString &message);
    void showFeedback(const ActionFeedback &feedback);
    // Saves at once; a failure is shown, and returned.
    std::optional<QString> saveNow();
    // Background save with the saving capsule; a failure is shown, then `onFailed` runs.
    void saveInBackground(std::function<void()> onSaved = {}, std::function<void(const QString &)> onFailed = {});
    // What the application changed of its own accord (see AppDataStore).
    void saveOwnChangeInBackground();
    // The alert card of a section: shown until a button closes it.
    void presentAlert(AppAlertConfig *config);
    QString sectionAlertKey() const;
    Q_INVOKABLE AppAlertConfig *sectionAlertConfig() const;
    Q_INVOKABLE void dismissSectionAlert();

    // Session actions ------------------------------------------------------------------
    // "Enregistrer sous…": the session exported to a file the user names.
    Q_INVOKABLE void handleShortcutExportCDB();
    // "Ouvrir une base de données…".
    Q_INVOKABLE void handleShortcutOpenCDB();
    // A file handed over by the file manager.
    void handleOpenCDBFile(const QUrl &url);
    // A recent session chosen in the menu.
    void handleOpenRecentCDB(const RecentEntry &entry);
    void openRecentEntry(const RecentEntry &entry);
    // Whether a URL names the same file as a URL text (links and dots resolved).
    static bool isSameSessionFile(const QUrl &url, const QString &urlText);
    // A recent session of the tab strip's session list: ask "Changer de session ?".
    Q_INVOKABLE void askToSwitchToRecent(const QString &urlString);
    Q_INVOKABLE void confirmSwitchSession();
    // The launch screen is through (unlock, open or creation): the window enters
    // the session, or stays locked when `keepLocked`.
    Q_INVOKABLE void completeLaunch(bool keepLocked = false);
    // After a session was opened: one "dashboard" tab, nothing selected, the
    // launch screen back on the lock page of the session just opened.
    void resetWindowStateForSessionSwitch(const QUrl &openedURL);
    // Renames the quote statuses named "validé" to "Accepté"; saves when one changed.
    void migrateQuoteStatusNames();
    // "Fichier introuvable": forget the entry, or point at the file's new place.
    Q_INVOKABLE void forgetMissingFile();
    Q_INVOKABLE void locateMissingFile();
    void locateSessionFile(const std::optional<RecentEntry> &entry);
    // "Choisir un emplacement…" of a failed save: the session copied into a
    // folder, under a name that no file there has, and saved there from then on.
    Q_INVOKABLE void relocateDatabase();
    // Shows the "Déconnexion en cours…" cover, then runs the action 1.4 s later.
    void runAfterDisconnectOverlay(std::function<void()> action);
    Q_INVOKABLE void runAfterDisconnectOverlay(const QJSValue &action);
    // Leave the session for the session picker, or for the creation wizard with
    // a blank session. Both save first and stop, showing why, when that fails.
    Q_INVOKABLE bool logout();
    Q_INVOKABLE bool startNewSession();
    // The menu command "Nouvelle session": asks first; nothing while the window is locked.
    Q_INVOKABLE void handleShortcutNewSession();
    Q_INVOKABLE void confirmNewSession();

    // Alert cards of the main view.
    Q_INVOKABLE AppAlertConfig *alreadyOpenAlertConfig();
    Q_INVOKABLE AppAlertConfig *abandonOnboardingForFileAlertConfig();
    Q_INVOKABLE AppAlertConfig *abandonOnboardingForEntryAlertConfig();
    Q_INVOKABLE AppAlertConfig *switchSessionAlertConfig();
    Q_INVOKABLE AppAlertConfig *missingFileAlertConfig();
    Q_INVOKABLE AppAlertConfig *saveFailedAlertConfig();
    Q_INVOKABLE AppAlertConfig *logoutAlertConfig();
    Q_INVOKABLE AppAlertConfig *newSessionAlertConfig();
    Q_INVOKABLE AppAlertConfig *sessionFileErrorAlertConfig();

    // Delays of the window's staged steps, in milliseconds.
    static constexpr int loadingScreenDelayMs = 1000;
    static constexpr int dataLoadedDelayMs = 1500;
    static constexpr int switchOpenDelayMs = 250;
    static constexpr int disconnectDelayMs = 1400;
    static constexpr int entryAnimationDelayMs = 100;
    // How long the saves an entry makes of its own accord wait: past the
    // launch screen's leaving (0.4 s) and the first toasts coming in.
    static constexpr int ownSavesHoldMs = 1500;
    static constexpr int focusResetDelayMs = 450;
    static constexpr int tutorialInviteDelayMs = 750;

Q_SIGNALS:
    void hasCompletedOnboardingChanged();
    void sectionAlertChanged();
    void pageSourceChanged();
    void pendingOpenEntryChanged();
    void missingFileEntryChanged();
    void sessionDisplayNameChanged();
    void profileLogoURLChanged();
    void sectionStateChanged();
    // A session was opened in the window, or the window entered a session: the
    // derived data of the screens (calendar entries, client counters) is rebuilt.
    void sessionDataReloaded();
    // The main layout came on screen: the screens refresh what they derive from
    // the store (notifications, calendar entries, client counters), once.
    void rootAppeared();
    // Log-out, a new session and the reset after an open: each state object puts
    // back its fields bound to the session left (one "dashboard" tab and the
    // sidebar closed, the lock screen's fields and the session-password drafts empty).
    void sessionFieldsReset();

private:
    friend class MainViewServices;
    // The sections of sections.cpp.
    void registerSections();
    // The steps of the change handlers, once the sections exist.
    void attachChangeHandlers();
    void selectionDidChange();
    void handleNotification(const QString &name, const QVariant &payload);
    void handleMenuKeyChange();

    // Session actions
    bool saveBeforeLeaving();
    void showSessionFileError(const QString &title, const QString &message);
    // `replacedURLString`: the recent entry of a missing file that the file opened takes the place of.
    void openWithReport(const QUrl &url, const QString &replacedURLString = QString());
    void askToSwitchTo(const QUrl &url);
    void resetNavigationAndFields();
    void showLaunchScreen(bool animated);
    void reportNewSessionSaveFailure(const std::optional<QString> &error);
    // The first steps of log-out and new session: save (stop when that fails),
    // then the window keeps nothing of the session it leaves.
    bool leaveConnectedSession();
    void enterSessionData();

    AppDataStore *m_store = nullptr;
    ShellState *m_shell = nullptr;
    NavigationState *m_navigation = nullptr;
    ComponentsState *m_components = nullptr;
    ListsState *m_lists = nullptr;
    HelpState *m_help = nullptr;
    SearchState *m_search = nullptr;
    std::unique_ptr<SheetServiceFunctions> m_sheetServices;
    SheetsState *m_sheets = nullptr;
    ChangeHandlers *m_changeHandlers = nullptr;
    NotificationsState *m_notifications = nullptr;
    std::unique_ptr<WindowServices> m_services;
    QList<SectionState *> m_sections;
    QPointer<AppAlertConfig> m_sectionAlert;
    // The title of the card of a failed save (saveFailedAlertConfig).
    QString m_saveFailedTitle = QStringLiteral("Enregistrement impossible");
    int m_backgroundSaves = 0;
    std::optional<RecentEntry> m_pendingOpenEntry;
    std::optional<RecentEntry> m_missingFileEntry;
    QString m_previousMenuKey;
};
