/*
 * Keeps the window's navigation in step: the selected section's key lives in the window services,
 * and the menu, tabs, titles and header are derived from it and from the store's preferences.
 * Actions mostly write to the services or to the lists' filters; the signals wired in the
 * constructor then come back to update the tab strip and tell the views to read again. A change of
 * section thus reaches the tabs the same way whether it starts in the sidebar, in a tab or
 * elsewhere. Two things are held between readings, the menu last announced and the deposit counts,
 * and each is renewed by a change signal. Tab actions must store the new strip before they change
 * the section.
 */
#include "navigation_state.h"

#include "appcore/launch_state.h"
#include "appcore/recent_files_store.h"
#include "components/app_alert.h"
#include "components/record_images.h"
#include "lists/lists_state.h"
#include "model/tag_client_records.h"
#include "platform/symbols.h"
#include "section/section_services.h"
#include "store/app_data_store.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

// Delays of the switch to the dashboard: the cover is raised, the section
// changes, then the cover fades out.
constexpr int dashboardSwitchDelayMs = 33;
// Starts when the first delay has run out, so the cover stays up for about 33 + 80 = 113 ms.
constexpr int switchCoverDelayMs = 80;

// Only part of the map is stored in the item: builtInName and tint are looked up from defaultKey,
// so a renamed entry still gives its built-in name beside displayName.
QVariantMap entryMap(const SidebarMenuItemConfig &item)
{
    return {
        {QStringLiteral("id"), item.id.toString(QUuid::WithoutBraces)},
        {QStringLiteral("systemName"), item.systemName},
        {QStringLiteral("defaultKey"), item.defaultKey},
        {QStringLiteral("displayName"), item.displayName},
        {QStringLiteral("isEnabled"), item.isEnabled},
        {QStringLiteral("builtInName"), SidebarMenu::builtInName(item.defaultKey)},
        {QStringLiteral("tint"), SidebarMenu::tint(item.defaultKey)},
    };
}

QVariantList entryMaps(const SidebarMenu::Items &items)
{
    QVariantList maps;
    maps.reserve(items.size());
    for (const SidebarMenuItemConfig &item : items)
        maps.append(entryMap(item));
    return maps;
}

// A missing entry becomes an invalid QVariant and not an empty map, because an empty map would
// still count as true in a QML condition.
QVariant optionalEntryMap(const std::optional<SidebarMenuItemConfig> &item)
{
    return item ? QVariant(entryMap(*item)) : QVariant();
}

// In the client and document kind chips an empty value stands for "no filter"; the project tabs
// use the text "Tous" for it.
QVariantMap chip(const QString &value, const QString &title, const QString &icon, bool isSelected)
{
    return {{QStringLiteral("value"), value},
            {QStringLiteral("title"), title},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("isSelected"), isSelected}};
}

// A round avatar as a PNG data URL: the resource image that the session names,
// else its photo bytes when they decode; "" for the placeholder. The picture
// is filled into the square, keeping its proportions, and cut to a circle.
QString avatarSource(const std::optional<QString> &imageName, const std::optional<QByteArray> &photoData)
{
    QImage image;
    if (imageName && !imageName->isEmpty()) {
        const QUrl asset = RecordImages::assetSource(*imageName);
        // QFile does not open qrc: URLs, so the path is put behind a colon: qrc:/a/b.png is opened
        // as :/a/b.png.
        QFile file(QLatin1Char(':') + asset.path());
        if (!asset.isEmpty() && file.open(QIODevice::ReadOnly))
            image = QImage::fromData(file.readAll());
    }
    // The photo is also the fallback when the named image is missing or cannot be decoded, since
    // both cases leave the image null.
    if (image.isNull() && photoData && !photoData->isEmpty())
        image = QImage::fromData(*photoData);
    if (image.isNull())
        return {};

    constexpr int side = 96;
    // The shorter side becomes 96 and the longer one overflows: a 200 x 100 picture becomes 192 x
    // 96, and drawing it at x = (96 - 192) / 2 = -48 trims 48 pixels on the left and on the right.
    const QImage filled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QImage round(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the corners outside the circle would show
    // garbage without this fill.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    painter.drawImage(QPointF((side - filled.width()) / 2.0, (side - filled.height()) / 2.0), filled);
    // Painting has to be finished before the image is saved below; the painter's destructor would
    // only run at the end of the function.
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    round.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The position in the list is cast to the enum, so the list must keep the order of the
// AccountingTab cases, numbered from 0: "urssaf" is at position 3 and gives AccountingTab(3). An
// unknown name gives the summary.
AccountingTab accountingTabFromName(const QString &name)
{
    static const QStringList names{QStringLiteral("summary"), QStringLiteral("purchases"),
                                   QStringLiteral("recipeBook"), QStringLiteral("urssaf"),
                                   QStringLiteral("recurring")};
    const qsizetype index = names.indexOf(name);
    return index < 0 ? AccountingTab::summary : AccountingTab(index);
}

} // namespace

NavigationState::NavigationState(AppDataStore *store, WindowServices *services, ListsState *lists, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_lists(lists)
{
    // Taken before the connections so that the first preference change is compared with the real
    // menu and not with an empty one.
    m_shownMenu = sidebarMenuItems();
    connect(store, &AppDataStore::preferencesChanged, this, &NavigationState::refreshMenu);
    // Tab titles come from the menu.
    connect(this, &NavigationState::menuChanged, this, &NavigationState::tabsChanged);
    // The deposit counts are cached, so whatever can alter them has to be connected here;
    // otherwise the cards would keep an old number.
    connect(store, &AppDataStore::documentsChanged, this, &NavigationState::recountDepositDecisions);
    connect(store, &AppDataStore::projectsChanged, this, &NavigationState::recountDepositDecisions);
    connect(store, &AppDataStore::invoiceStatusesChanged, this, &NavigationState::recountDepositDecisions);
    ListsState *filters = lists;
    connect(store, &AppDataStore::projectTypeOptionsChanged, this, &NavigationState::projectTabsChanged);
    connect(filters, &ListsState::selectedProjectTabChanged, this, &NavigationState::projectTabsChanged);
    // The client chips carry counts as well as a selected state, so they are announced again when
    // the lists' choices change and not only when the filter does.
    connect(filters, &ListsState::choicesChanged, this, &NavigationState::clientKindChipsChanged);
    connect(filters, &ListsState::selectedClientKindFilterChanged, this, &NavigationState::clientKindChipsChanged);
    connect(filters, &ListsState::selectedDocumentKindFilterChanged, this,
            &NavigationState::documentKindChipsChanged);
    connect(store, &AppDataStore::sessionProfileImageNameChanged, this, &NavigationState::currentSessionAvatarChanged);
    connect(store, &AppDataStore::sessionProfilePhotoDataChanged, this, &NavigationState::currentSessionAvatarChanged);
    connect(&RecentFilesStore::shared(), &RecentFilesStore::entriesChanged, this,
            &NavigationState::otherRecentSessionsChanged);
    connect(&MenuCommandsState::shared(), &MenuCommandsState::currentSessionURLStringChanged, this,
            &NavigationState::otherRecentSessionsChanged);
    // Direct connections run in the order they were made, so the tab strip has followed the new
    // section by the time sectionTitleChanged is emitted for the same change.
    connect(services, &SectionServices::selectedMenuKeyChanged, this, &NavigationState::followSelectedMenuKey);
    connect(services, &SectionServices::sessionFieldsReset, this, &NavigationState::resetTabs);
    connect(services, &SectionServices::selectedMenuKeyChanged, this, &NavigationState::sectionTitleChanged);
    // The title is the section's name in the menu, so renaming an entry changes it even though the
    // selected key stays the same.
    connect(this, &NavigationState::menuChanged, this, &NavigationState::sectionTitleChanged);
}

// Menu -------------------------------------------------------------------------------

SidebarMenu::Items NavigationState::sidebarMenuItems() const
{
    return SidebarMenu::merged(m_store->preferences().sidebarMenuItems);
}

SidebarMenu::Items NavigationState::enabledMenuItems() const
{
    return SidebarMenu::enabledItems(sidebarMenuItems());
}

QStringList NavigationState::enabledMenuKeys() const
{
    return SidebarMenu::enabledKeys(sidebarMenuItems());
}

SidebarMenu::Items NavigationState::mainMenuItems() const
{
    return SidebarMenu::mainItems(sidebarMenuItems());
}

SidebarMenu::Items NavigationState::moduleMenuItems() const
{
    return SidebarMenu::moduleItems(sidebarMenuItems());
}

QString NavigationState::menuDisplayName(const QString &key) const
{
    return SidebarMenu::displayName(sidebarMenuItems(), key);
}

QColor NavigationState::menuItemTint(const QString &key) const
{
    return SidebarMenu::tint(key);
}

// Runs after every preference change, whatever the preference, and stops at the comparison when
// the menu itself is unchanged.
void NavigationState::refreshMenu()
{
    SidebarMenu::Items menu = sidebarMenuItems();
    if (menu == m_shownMenu)
        return;
    // Read before the assignment below replaces the old menu, as nothing else remembers which
    // sections were enabled.
    const QStringList enabledBefore = SidebarMenu::enabledKeys(m_shownMenu);
    m_shownMenu = std::move(menu);
    Q_EMIT menuChanged();
    // A section that leaves the menu leaves the screen too.
    const QStringList enabled = SidebarMenu::enabledKeys(m_shownMenu);
    // A new name changes the menu but not the enabled keys, so it leaves the section on screen
    // alone.
    if (enabled != enabledBefore)
        keepSelectedMenuKeyEnabled(enabled);
}

// Stays on the current section when its key is in the list, else moves to the first enabled one:
// with "a" and "b" enabled and "c" on screen, "a" is shown. An empty list leads to the dashboard,
// so there is still a section to show.
void NavigationState::keepSelectedMenuKeyEnabled(const QStringList &enabledKeys)
{
    if (enabledKeys.contains(m_services->selectedMenuKey()))
        return;
    m_services->setSelectedMenuKey(enabledKeys.isEmpty() ? MenuKeys::dashboard : enabledKeys.first());
}

// Goes through the menu last announced instead of merging the preferences again, and covers
// disabled entries too. Every counter comes from the same cached counts.
MenuCountersValue NavigationState::menuItemCounters() const
{
    MenuCountersValue value;
    for (const SidebarMenuItemConfig &item : m_shownMenu)
        value.counters.insert(item.defaultKey, menuItemCounter(item.defaultKey));
    return value;
}

int NavigationState::menuItemCounter(const QString &key) const
{
    return SidebarMenu::cardCounter(key, depositDecisionCounts());
}

// Fills the cache on the first reading after a change, which is why a const method writes to a
// mutable member. Without a counter function the counts are default-constructed, and these are
// cached as well. The reference points into the cache, so it must not be kept beyond the next
// recountDepositDecisions().
const SidebarMenu::DepositDecisionCounts &NavigationState::depositDecisionCounts() const
{
    // Each card reads the whole map: counted once per change, not once per
    // card and item (two passes over every document each).
    if (!m_depositCounts)
        m_depositCounts = m_depositDecisionCounter ? m_depositDecisionCounter() : SidebarMenu::DepositDecisionCounts{};
    return *m_depositCounts;
}

// Counts nothing itself: it empties the cache and the next reader fills it again. The reset has to
// come before the signal, because views may read the counters while it is being emitted.
void NavigationState::recountDepositDecisions()
{
    m_depositCounts.reset();
    Q_EMIT countersChanged();
}

// Counts may already have been cached without a counter function, so the cache is dropped as soon
// as one is set.
void NavigationState::setDepositDecisionCounter(DepositDecisionCounter counter)
{
    m_depositDecisionCounter = std::move(counter);
    recountDepositDecisions();
}

QVariantList NavigationState::sidebarMenuItemMaps() const
{
    return entryMaps(sidebarMenuItems());
}

QVariantList NavigationState::enabledMenuItemMaps() const
{
    return entryMaps(enabledMenuItems());
}

QVariantList NavigationState::mainMenuItemMaps() const
{
    return entryMaps(mainMenuItems());
}

QVariantList NavigationState::moduleMenuItemMaps() const
{
    return entryMaps(moduleMenuItems());
}

QVariant NavigationState::dashboardMenuItemMap() const
{
    return optionalEntryMap(SidebarMenu::dashboardItem(sidebarMenuItems()));
}

QVariantList NavigationState::moduleMenuItemPairMaps() const
{
    QVariantList pairs;
    // Each pair is wrapped in a QVariant before it is appended: a bare QVariantList would be
    // spliced in as two separate entries, and the view would get one flat list instead of pairs.
    for (const auto &[first, second] : SidebarMenu::moduleItemPairs(moduleMenuItems()))
        pairs.append(QVariant(QVariantList{entryMap(first), entryMap(second)}));
    return pairs;
}

QVariant NavigationState::lastOddModuleMenuItemMap() const
{
    return optionalEntryMap(SidebarMenu::lastOddModuleItem(moduleMenuItems()));
}

// Sidebar ----------------------------------------------------------------------------

void NavigationState::selectMenuItem(const QString &key, bool fromSidebar)
{
    // Choosing the section already on screen only moves the sidebar: the method returns below
    // before any record selection is cleared.
    const bool alreadyShown = m_services->selectedMenuKey() == key;
    if (key == MenuKeys::dashboard)
        closeSidebarAtOnce();
    else if (fromSidebar)
        setIsSidebarOpen(true);
    if (alreadyShown)
        return;

    // The dashboard comes in under a cover: the cover is raised at once, the key changes after 33
    // ms and the cover is lowered 80 ms after that. Other sections change immediately. In both
    // cases the selections are cleared right away, which for the dashboard is before the section
    // itself changes.
    if (key == MenuKeys::dashboard) {
        m_services->setIsSwitchingSection(true);
        // followSelectedMenuKey() raises this number at each change of section. If it stands at 7
        // here and at 8 when the timer fires, another section was opened in between and the switch
        // to the dashboard is dropped.
        const quint64 changesBefore = m_sectionChanges;
        QTimer::singleShot(dashboardSwitchDelayMs, this, [this, key, changesBefore] {
            // A section chosen in the meantime stays on screen.
            if (m_sectionChanges == changesBefore)
                m_services->setSelectedMenuKey(key);
            // Started even when the switch was dropped, as the cover would otherwise stay over the
            // section chosen meanwhile.
            QTimer::singleShot(switchCoverDelayMs, this, [this] { m_services->setIsSwitchingSection(false); });
        });
    } else {
        m_services->setSelectedMenuKey(key);
    }
    clearSelections(ChromeRules::selectionsClearedBySelecting(key));
}

// Unlike selectMenuItem(), this clears every record selection and opens the sidebar even when the
// settings are already on screen.
void NavigationState::showSettingsFromSidebar()
{
    m_services->setSelectedMenuKey(MenuKeys::settings);
    clearSelections(allRecordSelections);
    setIsSidebarOpen(true);
}

// The animation is switched off before the sidebar closes and comes back on the next pass of the
// event loop. Switching it on again within this call could let the views animate the very change
// that is meant to be immediate.
void NavigationState::closeSidebarAtOnce()
{
    setAnimatesSidebar(false);
    setIsSidebarOpen(false);
    QTimer::singleShot(0, this, [this] { setAnimatesSidebar(true); });
}

void NavigationState::clearSelections(RecordSelections which)
{
    m_services->clearSelections(which);
}

// Tabs -------------------------------------------------------------------------------

QVariantList NavigationState::tabMaps() const
{
    // Read once for all the tabs, because each call merges the stored preferences again.
    const SidebarMenu::Items menu = sidebarMenuItems();
    QVariantList maps;
    maps.reserve(m_tabs.tabs.size());
    for (const AppTab &tab : m_tabs.tabs) {
        maps.append(QVariantMap{{QStringLiteral("id"), tab.id.toString(QUuid::WithoutBraces)},
                                {QStringLiteral("selectedMenuKey"), tab.selectedMenuKey},
                                {QStringLiteral("title"), SidebarMenu::displayName(menu, tab.selectedMenuKey)}});
    }
    return maps;
}

// The tab actions all replace the strip through here. They work on a copy, so the old and new
// strips can be compared and tabsChanged is emitted only for a real difference. This matters
// because one action can arrive twice: directly, and again through followSelectedMenuKey() once
// the section changes.
void NavigationState::applyTabs(const TabStrip &tabs)
{
    if (tabs.tabs == m_tabs.tabs && tabs.activeTabIndex == m_tabs.activeTabIndex)
        return;
    m_tabs = tabs;
    Q_EMIT tabsChanged();
}

// Runs for each change of the selected key, including those made by the tab actions themselves.
// The count goes up even if the strip stays the same, since a pending switch to the dashboard
// depends on it.
void NavigationState::followSelectedMenuKey()
{
    ++m_sectionChanges;
    TabStrip tabs = m_tabs;
    tabs.follow(m_services->selectedMenuKey());
    applyTabs(tabs);
}

void NavigationState::showSection(const QString &key)
{
    m_services->setSelectedMenuKey(key);
}

void NavigationState::openNewTab(const QString &key)
{
    TabStrip tabs = m_tabs;
    const QString shown = tabs.openNewTab(m_services->selectedMenuKey(), key);
    // The strip is stored before the section changes. showSection() can trigger
    // followSelectedMenuKey(), which copies the stored strip; in the other order it would start
    // from the strip without the new tab, and the assignment here would then overwrite its result.
    applyTabs(tabs);
    showSection(shown);
    setIsSidebarOpen(false);
}

void NavigationState::selectTab(int position)
{
    TabStrip tabs = m_tabs;
    const std::optional<QString> shown = tabs.selectTab(m_services->selectedMenuKey(), position);
    // No key means that the strip refused the position, so neither the strip nor the section is
    // touched.
    if (!shown)
        return;
    applyTabs(tabs);
    showSection(*shown);
}

void NavigationState::closeTab(int position)
{
    TabStrip tabs = m_tabs;
    // Unlike the other tab actions this one does not pass the current section: the strip alone
    // decides which section is shown once the tab is gone.
    const std::optional<QString> shown = tabs.closeTab(position);
    if (!shown)
        return;
    applyTabs(tabs);
    showSection(*shown);
}

// Also run by the services' sessionFieldsReset signal. The fresh strip goes in first, so that the
// move to the dashboard is followed in it and not in the tabs of the session being left.
void NavigationState::resetTabs()
{
    applyTabs(TabStrip{});
    showSection(MenuKeys::dashboard);
    setIsSidebarOpen(false);
}

// Session menu -----------------------------------------------------------------------

void NavigationState::toggleNotificationCenter()
{
    setIsNotifCenterOpen(!isNotifCenterOpen());
}

void NavigationState::toggleSessionSwitchPopover()
{
    setShowSessionSwitchPopover(!showSessionSwitchPopover());
}

QVariantList NavigationState::otherRecentSessionMaps() const
{
    QVariantList maps;
    const QString current = MenuCommandsState::shared().currentSessionURLString();
    const QList<RecentEntry> others = ChromeRules::otherRecentSessions(RecentFilesStore::shared().entries(), current);
    // A row named as another, or as the open session (a copy of it), says what tells it apart.
    QList<RecentEntry> compared = others;
    // The open session goes at the end so that positions in the names and distinctions still match
    // those in the other sessions. With three others the open one is at position 3: it takes part
    // in the comparison, but the loop below stops at 2 and gives it no row.
    if (const std::optional<RecentEntry> open = RecentFilesStore::shared().entry(current))
        compared << *open;
    QStringList names;
    for (const RecentEntry &entry : compared)
        names << ChromeRules::recentSessionName(entry);
    const QStringList distinctions = RecentFilesStore::distinctions(compared, names);
    for (qsizetype i = 0; i < others.size(); ++i) {
        const RecentEntry &entry = others.at(i);
        maps.append(QVariantMap{{QStringLiteral("urlString"), entry.urlString},
                                {QStringLiteral("name"), names.at(i)},
                                {QStringLiteral("distinction"), distinctions.at(i)},
                                {QStringLiteral("avatarSource"),
                                 avatarSource(entry.profileImageName, entry.profilePhotoData)}});
    }
    return maps;
}

// The popover is closed before the request is passed on, so it is gone whatever becomes of the
// request.
void NavigationState::chooseRecentSession(const QString &urlString)
{
    setShowSessionSwitchPopover(false);
    m_services->askToSwitchToRecent(urlString);
}

void NavigationState::createSessionFromMenu()
{
    setShowSessionSwitchPopover(false);
    m_services->startNewSessionFromMenu();
}

void NavigationState::requestLogout()
{
    m_services->requestLogout();
}

// The picture is decoded, scaled and encoded again at each reading, so views should bind to the
// property and not call this repeatedly.
QString NavigationState::currentSessionAvatarSource() const
{
    const AppDataStore *store = m_store;
    return avatarSource(store->sessionProfileImageName(), store->sessionProfilePhotoData());
}

QString NavigationState::sectionTitle() const
{
    return menuDisplayName(m_services->selectedMenuKey());
}

// The property is declared CONSTANT, so QML does not look for later changes: the application's
// version has to be set before the first reading. An empty version gives an empty text and not a
// lone "v".
QString NavigationState::versionText() const
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QString() : QStringLiteral("v") + version;
}

// Page header ------------------------------------------------------------------------

PageHeaderSlotsValue NavigationState::headerSlots(const QString &selectedMenuKey, bool isSidebarOpen,
                                                  const QString &accountingTab, bool isExternalToolsUnlocked,
                                                  bool showWishlistMode) const
{
    // The values fill HeaderInputs by position, so their order must match its fields; two swapped
    // flags would still compile. They are passed in by the caller and not read from this object,
    // so a QML binding that names them is evaluated again when one of them changes.
    const ChromeRules::HeaderSlots shown = ChromeRules::pageHeaderSlots(
        {selectedMenuKey, isSidebarOpen, accountingTabFromName(accountingTab), isExternalToolsUnlocked,
         showWishlistMode});
    PageHeaderSlotsValue header;
    header.sidebarToggle = shown.sidebarToggle;
    header.globalSearch = shown.globalSearch;
    header.dashboardButton = shown.dashboardButton;
    header.title = shown.title;
    header.calendarDropdown = shown.calendarDropdown;
    header.rightGroup = shown.rightGroup;
    // The two enums leave as names, so QML compares texts and does not depend on the numbering of
    // the cases.
    header.filters = ChromeRules::headerFiltersName(shown.filters);
    header.action = ChromeRules::headerActionName(shown.action);
    header.searchField = shown.searchField;
    header.logo = shown.logo;
    return header;
}

void NavigationState::toggleSidebar()
{
    setIsSidebarOpen(!isSidebarOpen());
    // The state is read after the toggle, so the selections are cleared on opening and not on
    // closing. In full screen the detail panels stay open beside the sidebar.
    if (isSidebarOpen() && !m_services->isWindowFullScreen())
        clearSelections(ChromeRules::selectionsClearedByOpeningSidebar());
}

void NavigationState::closeSidebar()
{
    setIsSidebarOpen(false);
}

// The direct way to the dashboard: no cover and no delay, and the sidebar closes with its usual
// animation. All record selections are cleared, even when the dashboard was already shown.
void NavigationState::goToDashboardFromHeader()
{
    m_services->setSelectedMenuKey(MenuKeys::dashboard);
    clearSelections(allRecordSelections);
    closeSidebar();
}

void NavigationState::showGlobalSearch()
{
    Q_EMIT globalSearchRequested();
}

void NavigationState::clearSearchText()
{
    m_lists->clearSearchText();
}

// Header filters ---------------------------------------------------------------------

QVariantList NavigationState::projectTabs() const
{
    // Matched by position with projectTabValues and with the titles, so a further tab needs an
    // entry in all three lists; at() does not tolerate a missing one.
    static const QStringList icons{VZ_SYMBOL("square.stack.3d.up"), VZ_SYMBOL("briefcase"), VZ_SYMBOL("person")};
    const QStringList titles = ChromeRules::projectTabTitles(m_store->projectTypeOptions());
    const QString selected = lists()->selectedProjectTab();
    QVariantList tabs;
    for (qsizetype i = 0; i < ChromeRules::projectTabValues.size(); ++i) {
        // The selection is compared by the stored value and not by the title, so renaming a
        // project type does not lose the selected tab.
        const QString &value = ChromeRules::projectTabValues.at(i);
        tabs.append(chip(value, titles.at(i), icons.at(i), selected == value));
    }
    return tabs;
}

void NavigationState::selectProjectTab(const QString &tab)
{
    lists()->setSelectedProjectTab(tab);
}

void NavigationState::toggleArchivedProjects()
{
    ListsState *filters = lists();
    filters->setShowArchivedProjects(!filters->showArchivedProjects());
    // Showing the archive drops the status filter; hiding it again neither restores nor changes
    // that filter.
    if (filters->showArchivedProjects())
        filters->setSelectedProjectStatusFilter({});
}

QVariantList NavigationState::clientKindChips() const
{
    const ListsState *filters = lists();
    // A filter text that names no client kind gives no value, and then the "Tous" chip is the
    // selected one.
    const std::optional<ClientKind> kind = fromRawValue<ClientKind>(filters->selectedClientKindFilter());
    // The count apart from the name: where the header lacks room the name is cut, never the count.
    auto counted = [](QVariantMap chip, int count) {
        chip.insert(QStringLiteral("detail"), QStringLiteral("(%1)").arg(count));
        return chip;
    };
    // With 12 clients the first chip carries the detail "(12)". The counts come from the lists and
    // are not worked out here.
    return {
        counted(chip(QString(), QStringLiteral("Tous"), VZ_SYMBOL("person.2"), !kind), filters->clientCount()),
        counted(chip(rawValue(ClientKind::particulier), QStringLiteral("Particuliers"), VZ_SYMBOL("person"),
                     kind == ClientKind::particulier),
                filters->individualClientCount()),
        counted(chip(rawValue(ClientKind::professionnel), QStringLiteral("Professionnels"), VZ_SYMBOL("building.2"),
                     kind == ClientKind::professionnel),
                filters->businessClientCount()),
    };
}

// With "particulier" chosen, pressing the same chip gives no kind and stores an empty text, while
// pressing the professional chip replaces the kind. The "Tous" chip sends a text without a kind,
// so it clears the filter whatever was chosen.
void NavigationState::selectClientKindFilter(const QString &kind)
{
    ListsState *filters = lists();
    const std::optional<ClientKind> toggled = ChromeRules::toggledClientKind(
        fromRawValue<ClientKind>(filters->selectedClientKindFilter()), fromRawValue<ClientKind>(kind));
    filters->setSelectedClientKindFilter(toggled ? rawValue(*toggled) : QString());
}

QVariantList NavigationState::documentKindChips() const
{
    const std::optional<CommercialDocumentKind> kind =
        fromRawValue<CommercialDocumentKind>(lists()->selectedDocumentKindFilter());
    return {
        chip(QString(), QStringLiteral("Tout"), VZ_SYMBOL("doc.on.doc"), !kind),
        chip(rawValue(CommercialDocumentKind::quote), QStringLiteral("Devis"), VZ_SYMBOL("doc.text"),
             kind == CommercialDocumentKind::quote),
        chip(rawValue(CommercialDocumentKind::invoice), QStringLiteral("Factures"), VZ_SYMBOL("doc.plaintext"),
             kind == CommercialDocumentKind::invoice),
    };
}

// Pressing the chip of the kind already chosen keeps it, unlike the client chips; only "Tout"
// removes the kind. It removes the status and alert filters too, as both narrow the list further.
void NavigationState::selectDocumentKindChip(const QString &kind)
{
    const std::optional<CommercialDocumentKind> chosen = fromRawValue<CommercialDocumentKind>(kind);
    if (!chosen) {
        ListsState *filters = lists();
        filters->setSelectedDocumentKindFilter(QString());
        filters->setSelectedDocumentStatusFilterID({});
        filters->setDocumentAlertFilter(QString());
        return;
    }
    // The statuses passed on must belong to the chosen kind, because they decide which selected
    // statuses survive the change.
    const AppDataStore *store = m_store;
    selectDocumentKindFilter(*chosen, *chosen == CommercialDocumentKind::quote ? store->quoteStatuses()
                                                                               : store->invoiceStatuses());
}

// Moves to a kind without losing the status choices that still apply: with A and B selected and
// only B among the given statuses, B stays. The alert filter is dropped in every case, even when
// the kind does not change.
void NavigationState::selectDocumentKindFilter(CommercialDocumentKind kind, const QList<TagItem> &statuses)
{
    ListsState *filters = lists();
    filters->setSelectedDocumentKindFilter(rawValue(kind));
    filters->setDocumentAlertFilter(QString());
    filters->setSelectedDocumentStatusFilterID(
        ChromeRules::statusSelectionOfKind(filters->selectedDocumentStatusFilterID(), statuses));
}

void NavigationState::requestReceiptsBookExport()
{
    setShowRecipeBookExportDialog(true);
}

// The dialog closes first for any answer; a format other than "pdf" or "csv" does nothing more.
// The export is only announced by a signal, so a listener has to carry it out.
void NavigationState::chooseReceiptsBookExport(const QString &format)
{
    setShowRecipeBookExportDialog(false);
    if (format == QLatin1String("pdf"))
        Q_EMIT receiptsBookPDFExportRequested();
    else if (format == QLatin1String("csv"))
        Q_EMIT receiptsBookCSVExportRequested();
}

// Builds a new alert at each call and keeps no pointer to it. No parent is given here, and QML
// takes ownership of a parentless object returned by an invokable; a C++ caller has to see to its
// deletion. The buttons capture this object, so the alert must not be answered after the
// navigation state is gone.
AppAlertConfig *NavigationState::receiptsBookExportAlert()
{
    auto *alert = new AppAlertConfig(VZ_SYMBOL("arrow.down.circle.fill"), QColor::fromRgbF(0.3f, 0.55f, 1.0f),
                                     QStringLiteral("Exporter le livre de recettes"),
                                     QStringLiteral("Choisissez le format d'export."));
    alert->addButton(QStringLiteral("Télécharger en PDF"), AppDialogButton::Default,
                     [this] { chooseReceiptsBookExport(QStringLiteral("pdf")); });
    alert->addButton(QStringLiteral("Exporter en CSV (Excel / Numbers)"), AppDialogButton::Default,
                     [this] { chooseReceiptsBookExport(QStringLiteral("csv")); });
    alert->addButton(QStringLiteral("Annuler"), AppDialogButton::Cancel,
                     [this] { setShowRecipeBookExportDialog(false); });
    return alert;
}
