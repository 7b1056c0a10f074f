#pragma once

// The main view of the main window: it owns the session's store and one state
// object per group of screens, and holds the window-wide state itself. QML
// reaches a screen's state as contentView.<group>.<property>.

#include "app/recent_files_store.h"
#include "platform/property.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppDataStore;
class ShellState;
class NavigationState;
class ComponentsState;
class ListsState;

Q_MOC_INCLUDE("store/app_data_store.h")
Q_MOC_INCLUDE("app/shell_state.h")
Q_MOC_INCLUDE("navigation/navigation_state.h")
Q_MOC_INCLUDE("components/components_state.h")
Q_MOC_INCLUDE("lists/lists_state.h")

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

public:
    // How the launch screen enters and leaves the window.
    enum LaunchTransitionKind { Fade, TowardLock, TowardSessions };
    Q_ENUM(LaunchTransitionKind)

private:
    // Values kept in the user settings; writing one writes its key at once.
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE setHasCompletedOnboarding NOTIFY hasCompletedOnboardingChanged)
    Q_PROPERTY(QString projectSortOrderRaw READ projectSortOrderRaw WRITE setProjectSortOrderRaw NOTIFY projectSortOrderRawChanged)
    Q_PROPERTY(QString serviceSortOrderRaw READ serviceSortOrderRaw WRITE setServiceSortOrderRaw NOTIFY serviceSortOrderRawChanged)
    Q_PROPERTY(QString stockSortOrderRaw READ stockSortOrderRaw WRITE setStockSortOrderRaw NOTIFY stockSortOrderRawChanged)
    Q_PROPERTY(QString stockLevelFilterRaw READ stockLevelFilterRaw WRITE setStockLevelFilterRaw NOTIFY stockLevelFilterRawChanged)

    VZ_PROPERTY(bool, showLaunchOverlay, setShowLaunchOverlay, true)
    VZ_PROPERTY(bool, isSaving, setIsSaving, false)
    VZ_PROPERTY(bool, showDisconnectingOverlay, setShowDisconnectingOverlay, false)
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
    VZ_PROPERTY(bool, showTutorialIntroPopup, setShowTutorialIntroPopup, false)
    VZ_PROPERTY(bool, tutorialIsActive, setTutorialIsActive, false)
    VZ_PROPERTY(bool, tutorialShowEnd, setTutorialShowEnd, false)
    VZ_PROPERTY(QString, tutorialCurrentSection, setTutorialCurrentSection, QStringLiteral("dashboard"))
    VZ_PROPERTY(QStringList, tutorialStepHistory, setTutorialStepHistory)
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

public:
    // Creates the session's store (which loads the session) unless one is given.
    explicit ContentView(AppDataStore *store = nullptr, QObject *parent = nullptr);
    ~ContentView() override;

    AppDataStore *store() const { return m_store; }
    ShellState *shell() const { return m_shell; }
    NavigationState *navigation() const { return m_navigation; }
    ComponentsState *components() const { return m_components; }
    ListsState *lists() const { return m_lists; }

    bool hasCompletedOnboarding() const;
    void setHasCompletedOnboarding(bool value);
    QString projectSortOrderRaw() const;
    void setProjectSortOrderRaw(const QString &value);
    QString serviceSortOrderRaw() const;
    void setServiceSortOrderRaw(const QString &value);
    QString stockSortOrderRaw() const;
    void setStockSortOrderRaw(const QString &value);
    QString stockLevelFilterRaw() const;
    void setStockLevelFilterRaw(const QString &value);

    // Recent sessions waiting for an answer, or whose file is missing.
    const std::optional<RecentEntry> &pendingOpenEntry() const;
    void setPendingOpenEntry(const std::optional<RecentEntry> &entry);
    const std::optional<RecentEntry> &missingFileEntry() const;
    void setMissingFileEntry(const std::optional<RecentEntry> &entry);

Q_SIGNALS:
    void hasCompletedOnboardingChanged();
    void projectSortOrderRawChanged();
    void serviceSortOrderRawChanged();
    void stockSortOrderRawChanged();
    void stockLevelFilterRawChanged();
    void pendingOpenEntryChanged();
    void missingFileEntryChanged();

private:
    QString settingText(const QString &key, const QString &fallback) const;
    void writeSettingText(const QString &key, const QString &value);

    AppDataStore *m_store = nullptr;
    ShellState *m_shell = nullptr;
    NavigationState *m_navigation = nullptr;
    ComponentsState *m_components = nullptr;
    ListsState *m_lists = nullptr;
    std::optional<RecentEntry> m_pendingOpenEntry;
    std::optional<RecentEntry> m_missingFileEntry;
};
