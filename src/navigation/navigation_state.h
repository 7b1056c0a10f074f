#pragma once

#include "model/enums.h"
#include "model/preferences_records.h"
#include "navigation/chrome_rules.h"
#include "navigation/navigation_values.h"
#include "navigation/sidebar_menu.h"
#include "navigation/tab_strip.h"
#include "platform/property.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("components/app_alert.h")

#include <functional>
#include <optional>

class AppAlertConfig;
class AppDataStore;
class ListsState;
class WindowServices;
struct TagItem;

// State of the sidebar, the tab strip, the session menu and the page header,
// with their actions. The menu lists are read from the store's preferences at
// every reading; the tabs live only as long as the window.
class NavigationState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

    VZ_PROPERTY(bool, showSessionSwitchPopover, setShowSessionSwitchPopover, false)
    VZ_PROPERTY(bool, isSidebarOpen, setIsSidebarOpen, false)
    // False for the moment the sidebar must vanish without its width animation.
    VZ_READONLY_PROPERTY(bool, animatesSidebar, setAnimatesSidebar, true)
    Q_PROPERTY(QVariantList tabs READ tabMaps NOTIFY tabsChanged)
    Q_PROPERTY(int activeTabIndex READ activeTabIndex NOTIFY tabsChanged)
    VZ_PROPERTY(bool, isNotifCenterOpen, setIsNotifCenterOpen, false)
    VZ_PROPERTY(bool, showRecipeBookExportDialog, setShowRecipeBookExportDialog, false)
    // Number of in-app notifications, kept current by the notification centre.
    VZ_PROPERTY(int, notificationCount, setNotificationCount, 0)

    // The menu (entries as maps: id, systemName, defaultKey, displayName,
    // isEnabled, builtInName, tint).
    Q_PROPERTY(QVariantList sidebarMenuItems READ sidebarMenuItemMaps NOTIFY menuChanged)
    Q_PROPERTY(QVariantList enabledMenuItems READ enabledMenuItemMaps NOTIFY menuChanged)
    Q_PROPERTY(QStringList enabledMenuKeys READ enabledMenuKeys NOTIFY menuChanged)
    Q_PROPERTY(QVariantList mainMenuItems READ mainMenuItemMaps NOTIFY menuChanged)
    Q_PROPERTY(QVariantList moduleMenuItems READ moduleMenuItemMaps NOTIFY menuChanged)
    // The entry of the sidebar's top card, or null.
    Q_PROPERTY(QVariant dashboardMenuItem READ dashboardMenuItemMap NOTIFY menuChanged)
    // Module entries two by two ([first, second] lists), then the odd last one or null.
    Q_PROPERTY(QVariantList moduleMenuItemPairs READ moduleMenuItemPairMaps NOTIFY menuChanged)
    Q_PROPERTY(QVariant lastOddModuleMenuItem READ lastOddModuleMenuItemMap NOTIFY menuChanged)

    // "v" and the application's version, or empty.
    // The title of the section on screen.
    Q_PROPERTY(QString sectionTitle READ sectionTitle NOTIFY sectionTitleChanged)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    // The red counter of each menu key's card (0 for most).
    Q_PROPERTY(MenuCountersValue menuItemCounters READ menuItemCounters NOTIFY countersChanged)

    // The header's chips, each a map (value, title, icon, isSelected). The
    // filters they set are the lists' (contentView.lists): the project tab,
    // the archive switch, the client and document kinds.
    Q_PROPERTY(QVariantList projectTabs READ projectTabs NOTIFY projectTabsChanged)
    Q_PROPERTY(QVariantList clientKindChips READ clientKindChips NOTIFY clientKindChipsChanged)
    Q_PROPERTY(QVariantList documentKindChips READ documentKindChips NOTIFY documentKindChipsChanged)

    // The notification bell.
    Q_PROPERTY(QString bellSymbol READ bellSymbol NOTIFY notificationCountChanged)
    Q_PROPERTY(QString bellBadgeText READ bellBadgeText NOTIFY notificationCountChanged)
    Q_PROPERTY(QString bellTooltip READ bellTooltip NOTIFY notificationCountChanged)

    // The session menu: the open session's picture ("" for the placeholder)
    // and the other recent sessions (urlString, name, avatarSource).
    Q_PROPERTY(QString currentSessionAvatarSource READ currentSessionAvatarSource NOTIFY currentSessionAvatarChanged)
    Q_PROPERTY(QVariantList otherRecentSessions READ otherRecentSessionMaps NOTIFY otherRecentSessionsChanged)

public:
    // The header's chips set the filters of `lists`.
    NavigationState(AppDataStore *store, WindowServices *services, ListsState *lists, QObject *parent = nullptr);

    // Menu ---------------------------------------------------------------------------
    SidebarMenu::Items sidebarMenuItems() const;
    SidebarMenu::Items enabledMenuItems() const;
    QStringList enabledMenuKeys() const;
    SidebarMenu::Items mainMenuItems() const;
    SidebarMenu::Items moduleMenuItems() const;
    Q_INVOKABLE QString menuDisplayName(const QString &key) const;
    Q_INVOKABLE QColor menuItemTint(const QString &key) const;
    // The red counter of a section's card.
    Q_INVOKABLE int menuItemCounter(const QString &key) const;
    // Where the deposit-decision counters come from (the documents screens).
    using DepositDecisionCounter = std::function<SidebarMenu::DepositDecisionCounts()>;
    void setDepositDecisionCounter(DepositDecisionCounter counter);
    // The menu keys of the enabled sections changed: leave a section that is not one any more.
    Q_INVOKABLE void keepSelectedMenuKeyEnabled(const QStringList &enabledKeys);

    // Sidebar ------------------------------------------------------------------------
    // Moves to the section of a menu entry; fromSidebar is false for the dashboard's cards.
    Q_INVOKABLE void selectMenuItem(const QString &key, bool fromSidebar);
    void selectMenuItem(const SidebarMenuItemConfig &entry, bool fromSidebar) { selectMenuItem(entry.defaultKey, fromSidebar); }
    // The footer's gear button.
    Q_INVOKABLE void showSettingsFromSidebar();

    // Tabs ---------------------------------------------------------------------------
    const TabStrip &tabStrip() const { return m_tabs; }
    int activeTabIndex() const { return m_tabs.activeTabIndex; }
    Q_INVOKABLE void openNewTab(const QString &key);
    Q_INVOKABLE void selectTab(int position);
    Q_INVOKABLE void closeTab(int position);
    // One tab on "dashboard" and the sidebar closed: the window state of a
    // session just entered (after a switch, a log-out or a new session).
    void resetTabs();

    // Session menu -------------------------------------------------------------------
    Q_INVOKABLE void toggleNotificationCenter();
    Q_INVOKABLE void toggleSessionSwitchPopover();
    Q_INVOKABLE void chooseRecentSession(const QString &urlString);
    Q_INVOKABLE void createSessionFromMenu();
    Q_INVOKABLE void requestLogout();

    // Page header --------------------------------------------------------------------
    // The slots shown for a section (accountingTab: a case name of AccountingTab).
    Q_INVOKABLE PageHeaderSlotsValue headerSlots(const QString &selectedMenuKey, bool isSidebarOpen,
                                              const QString &accountingTab, bool isExternalToolsUnlocked,
                                              bool showWishlistMode) const;
    Q_INVOKABLE void toggleSidebar();
    Q_INVOKABLE void closeSidebar();
    Q_INVOKABLE void goToDashboardFromHeader();
    Q_INVOKABLE void showGlobalSearch();
    Q_INVOKABLE void clearSearchText();

    // Header filters -----------------------------------------------------------------
    Q_INVOKABLE void selectProjectTab(const QString &tab);
    Q_INVOKABLE void toggleArchivedProjects();
    // "" for every client.
    Q_INVOKABLE void selectClientKindFilter(const QString &kind);
    // "" for every document ("Tout").
    Q_INVOKABLE void selectDocumentKindChip(const QString &kind);
    void selectDocumentKindFilter(CommercialDocumentKind kind, const QList<TagItem> &statuses);
    Q_INVOKABLE void requestReceiptsBookExport();
    // The choices of the receipts-book export dialog; the accounting screens
    // run the exports.
    Q_INVOKABLE void chooseReceiptsBookExport(const QString &format);
    // The dialog itself: its title, message and three choices.
    Q_INVOKABLE AppAlertConfig *receiptsBookExportAlert();

    QVariantList projectTabs() const;
    QVariantList clientKindChips() const;
    QVariantList documentKindChips() const;
    QString bellSymbol() const { return ChromeRules::bellSymbol(notificationCount()); }
    QString bellBadgeText() const { return ChromeRules::bellBadgeText(notificationCount()); }
    QString bellTooltip() const { return ChromeRules::bellTooltip(notificationCount()); }
    QString currentSessionAvatarSource() const;
    QString versionText() const;
    QString sectionTitle() const;

Q_SIGNALS:
    void tabsChanged();
    void sectionTitleChanged();
    void menuChanged();
    void countersChanged();
    void projectTabsChanged();
    void clientKindChipsChanged();
    void documentKindChipsChanged();
    void currentSessionAvatarChanged();
    void otherRecentSessionsChanged();
    // The user chose "Télécharger en PDF" or "Exporter en CSV (Excel / Numbers)".
    void receiptsBookPDFExportRequested();
    void receiptsBookCSVExportRequested();
    // The global search button: the search overlay opens and its field takes
    // the focus 0.05 s later.
    void globalSearchRequested();

private:
    QVariantList tabMaps() const;
    QVariantList sidebarMenuItemMaps() const;
    QVariantList enabledMenuItemMaps() const;
    QVariantList mainMenuItemMaps() const;
    QVariantList moduleMenuItemMaps() const;
    QVariant dashboardMenuItemMap() const;
    QVariantList moduleMenuItemPairMaps() const;
    QVariant lastOddModuleMenuItemMap() const;
    QVariantList otherRecentSessionMaps() const;
    MenuCountersValue menuItemCounters() const;
    void refreshMenu();

    void showSection(const QString &key);
    void followSelectedMenuKey();
    void applyTabs(const TabStrip &tabs);
    void clearSelections(RecordSelections which);
    void closeSidebarAtOnce();
    ListsState *lists() const { return m_lists; }

    AppDataStore *m_store;
    WindowServices *m_services;
    ListsState *m_lists;
    TabStrip m_tabs;
    const SidebarMenu::DepositDecisionCounts &depositDecisionCounts() const;
    void recountDepositDecisions();

    DepositDecisionCounter m_depositDecisionCounter;
    mutable std::optional<SidebarMenu::DepositDecisionCounts> m_depositCounts;
    // The menu last announced: other preference changes leave the menu's views alone.
    SidebarMenu::Items m_shownMenu;
    // Counts the changes of section, so that a delayed switch yields to a later one.
    quint64 m_sectionChanges = 0;
};
