/*
 * Builds the state objects of the main window, connects them and carries out what they ask of it.
 * They reach the view through MainViewServices, which forwards their calls to it and passes its
 * signals back to them. Changes of the store reach the derived data through the steps given to
 * ChangeHandlers, which is active while the main layout is shown without the launch screen over
 * it. Saves are counted from begin to end, so the saving state lasts until the last one is done,
 * and their failures end in one alert or card. The order of creation in the constructor and of
 * deletion in the destructor matters.
 */
#include "content_view.h"

#include "appcore/launch_state.h"
#include "appcore/notifier.h"
#include "calendar/calendar_state.h"
#include "calendar/system_calendar_sync.h"
#include "clients/client_list_rows.h"
#include "clients/clients_state.h"
#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/components_state.h"
#include "components/unsaved_changes.h"
#include "help/help_state.h"
#include "lists/list_orders.h"
#include "lists/lists_state.h"
#include "mainwindow/shell_state.h"
#include "model/cached_image_provider.h"
#include "model/image_cache.h"
#include "navigation/navigation_state.h"
#include "notifications/change_handlers.h"
#include "notifications/client_stats.h"
#include "notifications/notifications_state.h"
#include "platform/app_settings.h"
#include "platform/settings_writes.h"
#include "search/search_state.h"
#include "section/section_services.h"
#include "section/section_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_services.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextBoundaryFinder>
#include <QTimer>

// The services that the main view gives to the state objects of the window.
class MainViewServices final : public WindowServices
{
public:
    // Runs from the view's initializer list, before any state object exists, so it may connect to
    // the view and keep the reference but must not call anything that needs those objects.
    explicit MainViewServices(ContentView &view)
        : m_view(view)
    {
        QObject::connect(&view, &ContentView::selectedMenuKeyChanged, this, &SectionServices::selectedMenuKeyChanged);
        QObject::connect(&view, &ContentView::appearanceModeChanged, this, &SectionServices::appearanceModeChanged);
        QObject::connect(&view, &ContentView::sessionFieldsReset, this, &SectionServices::sessionFieldsReset);
        QObject::connect(&view, &ContentView::rootAppeared, this, &SectionServices::rootAppeared);
        // Only the change to connected counts as entering a session; the change back emits nothing
        // here.
        QObject::connect(&view, &ContentView::sessionIsConnectedChanged, this, [this] {
            if (m_view.sessionIsConnected())
                Q_EMIT sessionEntered();
        });
    }

    void saveInBackground(std::function<void()> onSaved, std::function<void(const QString &)> onFailed) override
    {
        m_view.saveInBackground(std::move(onSaved), std::move(onFailed));
    }
    void saveOwnChangeInBackground() override { m_view.saveOwnChangeInBackground(); }
    void showFeedback(const ActionFeedback &feedback) override { m_view.showFeedback(feedback); }
    void presentAlert(AppAlertConfig *config) override { m_view.presentAlert(config); }
    QString selectedMenuKey() const override { return m_view.selectedMenuKey(); }
    void setSelectedMenuKey(const QString &key) override { m_view.setSelectedMenuKey(key); }
    QString appearanceMode() const override { return m_view.appearanceMode(); }
    void setAppearanceMode(const QString &mode) override { m_view.setAppearanceMode(mode); }
    // In a full-screen window the sidebar stays open when a record is opened.
    void recordOpenedFromList() override
    {
        if (!m_view.isWindowFullScreen())
            m_view.navigation()->closeSidebar();
    }
    SheetsState *sheets() const override { return m_view.sheets(); }

    void clearSelections(RecordSelections which) override { m_view.clearSelections(which); }
    void resetNavigationAndFields() override { m_view.resetNavigationAndFields(); }
    bool isWindowFullScreen() const override { return m_view.isWindowFullScreen(); }
    void setIsSwitchingSection(bool switching) override { m_view.setIsSwitchingSection(switching); }
    void setDidAnimateEntry(bool animated) override { m_view.setDidAnimateEntry(animated); }
    void setSessionIsConnected(bool connected) override { m_view.setSessionIsConnected(connected); }
    // The new id changes launchViewID on every call, even when the session picker was already
    // asked for.
    void prepareSessionPicker() override
    {
        m_view.setLaunchSessionPicker(true);
        m_view.setLaunchViewID(QUuid::createUuid());
        m_view.setLaunchTransition(ContentView::TowardSessions);
    }
    void showLaunchOverlay() override { m_view.setShowLaunchOverlay(true); }
    void askToSwitchToRecent(const QString &urlString) override { m_view.askToSwitchToRecent(urlString); }
    // The new session is started from a callback, which captures the view itself and so does not
    // depend on this object.
    void startNewSessionFromMenu() override
    {
        ContentView *view = &m_view;
        view->runAfterDisconnectOverlay([view] { view->startNewSession(); });
    }
    // Raises the question only; nothing is closed or saved at this point.
    void requestLogout() override { m_view.setShowQuitSessionAlert(true); }

private:
    ContentView &m_view;
};

// A store passed in keeps its owner. Without one the view makes its own as a child, which is
// deleted after the destructor body and so outlives the state objects that use it.
ContentView::ContentView(AppDataStore *store, QObject *parent)
    : QObject(parent)
    , m_store(store ? store : new AppDataStore(this))
    , m_services(std::make_unique<MainViewServices>(*this))
{
    m_shell = new ShellState(m_store, m_services.get(), this);
    // The lists first: the navigation's chips follow their filters.
    m_lists = new ListsState(m_store, m_services.get(), this);
    m_navigation = new NavigationState(m_store, m_services.get(), m_lists, this);
    // The shell is made before the navigation, so it cannot get it through its constructor.
    m_shell->setNavigation(m_navigation);
    m_components = new ComponentsState(this);
    m_help = new HelpState(m_store, m_services.get(), [navigation = m_navigation] { return navigation->enabledMenuKeys(); },
                           this);
    // These callbacks look up the sections and m_sheets when called, not now. Both are filled
    // further down, so the search must not call them while the view is still being built.
    m_search = new SearchState(
        m_store, m_services.get(), m_lists, [this](const QString &key) { return section(key); },
        [this](const QString &key) { return menuDisplayName(key); },
        [this](const QUuid &id, int durationMs) { m_sheets->highlightRecord(id, durationMs); }, this);
    connect(m_navigation, &NavigationState::globalSearchRequested, m_search, &SearchState::openSpotlightFromHeader);
    // Before the sections: they hand it how their records are selected.
    m_sheetServices = std::make_unique<SheetServiceFunctions>();
    m_sheetServices->storePointer = m_store;
    // Sheets share the counter of the background saves, so each true must be followed by one false
    // or the saving state would never end.
    m_sheetServices->saving = [this](bool saving) {
        if (saving)
            beginBackgroundSave();
        else
            endBackgroundSave();
    };
    // The change handlers are made further down; the check lets a hold asked for before then pass
    // without effect.
    m_sheetServices->hold = [this](bool held) {
        if (m_changeHandlers)
            m_changeHandlers->setHeld(held);
    };
    m_sheetServices->feedback = [this](const ActionFeedback &feedback) { showFeedback(feedback); };
    m_sheetServices->displayName = [this](const QString &key) { return menuDisplayName(key); };
    m_sheetServices->menuKey = [this](const QString &key) { setSelectedMenuKey(key); };
    m_sheets = new SheetsState(m_sheetServices.get(), m_components->unsavedChanges(), this);
    m_sheets->setDocumentKindHandler(
        [this](CommercialDocumentKind kind) { m_lists->setSelectedDocumentKindFilter(rawValue(kind)); });
    // No sheet outlives the session it edits. Locking only hides them, edits kept.
    connect(this, &ContentView::sessionFieldsReset, m_sheets->chain(), &SheetChain::closeAll);
    m_previousMenuKey = selectedMenuKey();
    // Before the sections: its turn after a change comes before theirs.
    m_changeHandlers = new ChangeHandlers(m_store, this);
    registerSections();
    // Must follow registerSections, because it looks up the calendar and clients sections to
    // attach their steps.
    attachChangeHandlers();

    connect(m_store, &AppDataStore::sessionNameChanged, this, &ContentView::sessionDisplayNameChanged);
    // An unnamed session shows the name of its file, so a new file can change the display name
    // although the session name stays the same.
    connect(m_store, &AppDataStore::defaultCDBFileURLChanged, this, &ContentView::sessionDisplayNameChanged);
    connect(m_store, &AppDataStore::sessionNameChanged, this, &ContentView::scheduleWindowTitleReset);
    // The profile logo falls back on the preferences when the manager's own logo is empty, so a
    // change of either source, here and at managerLogoURLChanged below, announces it.
    connect(m_store, &AppDataStore::preferencesChanged, this, &ContentView::profileLogoURLChanged);
    // Whatever picked the file, the user learns why it was not taken.
    connect(m_store, &AppDataStore::mediaImportRefused, this, [this](const QString &message) {
        showFeedback(ActionFeedback::make(QStringLiteral("Fichier trop volumineux"), message, ActionFeedback::Error));
    });
    // A file another program wrote, kept before a save replaced it: where.
    connect(m_store, &AppDataStore::copiesKept, this, [this](const QString &message) {
        showFeedback(ActionFeedback::make(QStringLiteral("Copie conservée"), message, ActionFeedback::Info));
    });
    connect(this, &ContentView::managerLogoURLChanged, this, &ContentView::profileLogoURLChanged);
    connect(this, &ContentView::isSavingChanged, this, &ContentView::scheduleWindowTitleReset);
    connect(this, &ContentView::selectedMenuKeyChanged, this, &ContentView::handleMenuKeyChange);
    // "Nouvelle session" leaves the session: not from a locked window.
    const auto syncNewSession = [this] { MenuCommandsState::shared().setCanNewSession(!m_shell->isLocked()); };
    connect(m_shell, &ShellState::isLockedChanged, this, syncNewSession);
    // The signal tells of later changes only; this call sets the command for the state at start.
    syncNewSession();

    connect(&Notifier::shared(), &Notifier::posted, this, &ContentView::handleNotification);
    // Any window of the application brought to the front: the user's session
    // file may have moved meanwhile.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // The signal also comes with a null window, when the application loses the focus; then
        // there is nothing to look up again.
        connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
            if (window)
                m_store->reresolveDefaultCDBFile();
        });
    }
}

ContentView::~ContentView()
{
    // The state objects go before the services they hold.
    qDeleteAll(std::exchange(m_sections, {}));
    // These are children of the view too, but QObject deletes children after the members are
    // destroyed, when m_services is already gone. The lists go after the search and the
    // navigation, which were given a pointer to them.
    delete m_notifications;
    delete m_changeHandlers;
    delete m_sheets;
    delete m_search;
    delete m_help;
    delete m_components;
    delete m_navigation;
    delete m_shell;
    delete m_lists;
    delete m_sectionAlert;
}

WindowServices *ContentView::services() const
{
    return m_services.get();
}

// User settings ---------------------------------------------------------------------

bool ContentView::hasCompletedOnboarding() const
{
    return SettingsWrites::value(AppSettings::hasCompletedOnboarding()).toBool();
}

// The comparison is with the stored setting, since no copy is kept here: the same value neither
// writes nor emits.
void ContentView::setHasCompletedOnboarding(bool value)
{
    if (value == hasCompletedOnboarding())
        return;
    SettingsWrites::write({{AppSettings::hasCompletedOnboarding(), value}});
    Q_EMIT hasCompletedOnboardingChanged();
}

const std::optional<RecentEntry> &ContentView::pendingOpenEntry() const
{
    return m_pendingOpenEntry;
}

void ContentView::setPendingOpenEntry(const std::optional<RecentEntry> &entry)
{
    // Two empty optionals compare equal, so clearing an entry that is already clear emits nothing.
    if (m_pendingOpenEntry == entry)
        return;
    m_pendingOpenEntry = entry;
    Q_EMIT pendingOpenEntryChanged();
}

const std::optional<RecentEntry> &ContentView::missingFileEntry() const
{
    return m_missingFileEntry;
}

void ContentView::setMissingFileEntry(const std::optional<RecentEntry> &entry)
{
    if (m_missingFileEntry == entry)
        return;
    m_missingFileEntry = entry;
    Q_EMIT missingFileEntryChanged();
}

QString ContentView::missingFileDisplayName() const
{
    return m_missingFileEntry ? m_missingFileEntry->displayName : QString();
}

// Derived values -----------------------------------------------------------------------

QString ContentView::sessionDisplayName() const
{
    QString name = m_store->sessionName().trimmed();
    if (name.isEmpty()) {
        const QUrl file = m_store->defaultCDBFileURL().isEmpty() ? AppDataStore::defaultDatabaseURL()
                                                                  : m_store->defaultCDBFileURL();
        // Only the last suffix is dropped: "client.2.cdb" gives "client.2".
        name = QFileInfo(file.path()).completeBaseName();
    }
    // Counted in characters as the user sees them: an emoji or an accent
    // typed as a combining mark is one, and is never cut in half.
    constexpr int shownCharacters = 20;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    qsizetype cut = 0;
    int count = 0;
    // Each step ends one visible character. The cut is noted after the 19th, and a 21st triggers
    // it: 19 characters and the ellipsis make 20. A name of exactly 20 reaches its end first and
    // is returned whole, as is an empty one.
    while (characters.toNextBoundary() >= 0) {
        if (++count == shownCharacters - 1)
            cut = characters.position();
        if (count > shownCharacters)
            return name.left(cut) + QChar(0x2026);
    }
    return name;
}

// The manager's logo wins over the one in the preferences; with neither, the URL is empty.
QUrl ContentView::profileLogoURL() const
{
    if (!managerLogoURL().isEmpty())
        return managerLogoURL();
    return m_store->preferences().customManagerLogoURL.value_or(QUrl());
}

QString ContentView::builtInLogoSource()
{
    return QStringLiteral("qrc:/VelbraZevi/app/images/logo_vidurizaza.svg");
}

QString ContentView::appLogoSource() const
{
    const QUrl logo = profileLogoURL();
    // The media check only: the picture itself is read off this thread.
    if (AppImageCache::shared().mayRead(logo))
        return CachedImageProvider::source(logo);
    return builtInLogoSource();
}

// A word starts at a letter or digit that follows anything else: "jean-PAUL d'arc 2nd" becomes
// "Jean-Paul D'Arc 2nd". The digit takes the start of its word, so the "n" after it stays small.
QString ContentView::capitalizedWords(const QString &text)
{
    QString result = text.toLower();
    bool startOfWord = true;
    for (QChar &c : result) {
        if (c.isLetterOrNumber()) {
            if (startOfWord)
                c = c.toUpper();
            startOfWord = false;
        } else {
            startOfWord = true;
        }
    }
    return result;
}

QString ContentView::menuDisplayName(const QString &key) const
{
    return m_navigation->menuDisplayName(key);
}

// Sections -----------------------------------------------------------------------------

void ContentView::addSection(SectionState *section)
{
    // The view owns the section from here on. A section must not be added twice: it would share
    // its keys with itself and be deleted by the loop below.
    section->setParent(this);
    // Runs from the end so that taking one out does not shift the positions still to be visited.
    // One common menu key is enough to replace the whole earlier section.
    for (qsizetype i = m_sections.size() - 1; i >= 0; --i) {
        SectionState *registered = m_sections.at(i);
        const bool shared = std::any_of(section->menuKeys().cbegin(), section->menuKeys().cend(),
                                        [registered](const QString &key) { return registered->menuKeys().contains(key); });
        if (shared)
            delete m_sections.takeAt(i);
    }
    m_sections.append(section);
    connect(section, &SectionState::selectionChanged, this, &ContentView::selectionDidChange);
    connect(section, &SectionState::sectionStateChanged, this, &ContentView::sectionStateChanged);
    // Adding a section emits none of its own signals, so the menu commands and the page are
    // brought up to date by hand.
    selectionDidChange();
    Q_EMIT pageSourceChanged();
}

// At most one section answers to a key, since addSection removes earlier ones that share it. An
// unknown key gives null, which callers have to check.
SectionState *ContentView::section(const QString &menuKey) const
{
    for (SectionState *section : m_sections) {
        if (section->menuKeys().contains(menuKey))
            return section;
    }
    return nullptr;
}

QUrl ContentView::pageSource() const
{
    const SectionState *shown = currentSection();
    // A section without a page of its own falls through to the settings as well.
    if (shown && !shown->pageSource().isEmpty())
        return shown->pageSource();
    // Any other key shows the settings.
    const SectionState *settings = section(QStringLiteral("settings"));
    return settings ? settings->pageSource() : QUrl();
}

void ContentView::selectionDidChange()
{
    // Done before the signal, so that what reacts to it finds the menu commands already updated.
    syncMenuCommandState();
    Q_EMIT sectionStateChanged();
}

void ContentView::sectionStateDidChange()
{
    Q_EMIT sectionStateChanged();
}

void ContentView::clearSelections()
{
    clearSelections(allRecordSelections);
}

void ContentView::clearSelections(RecordSelections which)
{
    for (SectionState *section : std::as_const(m_sections))
        section->clearSelections(which);
}

namespace {

// Keeps the clients that at least one record points to, sorted by name. Collecting the ids first
// lists a client once however many records it has, and an id that matches no client is dropped.
// The clientOf function returns an empty optional for a record to be ignored.
template<class Record, class ClientOf>
QList<ClientItem> clientsWith(const QList<ClientItem> &clients, const QList<Record> &records, ClientOf clientOf)
{
    QSet<QUuid> linked;
    for (const Record &record : records) {
        if (const std::optional<QUuid> client = clientOf(record))
            linked.insert(*client);
    }
    QList<ClientItem> kept;
    for (const ClientItem &client : clients) {
        if (linked.contains(client.id))
            kept.append(client);
    }
    sortClientsByName(kept);
    return kept;
}

} // namespace

QList<ClientItem> ContentView::projectsPageClients() const
{
    return clientsWith(m_store->clients(), m_store->projects(), [](const ProjectItem &project) {
        // A personal project counts as having no client even if it still carries a linked one.
        return project.type == QLatin1String("Personnel") ? std::nullopt : project.linkedClientID;
    });
}

QList<ClientItem> ContentView::documentsPageClients() const
{
    return clientsWith(m_store->clients(), m_store->documents(),
                       [](const CommercialDocumentItem &document) { return document.clientID; });
}

bool ContentView::showsSectionSettingsButton() const
{
    const SectionState *shown = currentSection();
    return shown && shown->showsSettingsButton();
}

void ContentView::openSectionSettings()
{
    if (SectionState *shown = currentSection())
        shown->openSettingsSheet();
}

void ContentView::attachChangeHandlers()
{
    m_notifications = new NotificationsState(
        m_store, m_services.get(), [this](const QString &key) { return section(key); }, this);
    connect(m_notifications, &NotificationsState::countChanged, this,
            [this] { m_navigation->setNotificationCount(m_notifications->count()); });
    // Takes the count the notifications already have, as countChanged reports later changes only.
    m_navigation->setNotificationCount(m_notifications->count());
    connect(m_notifications, &NotificationsState::closeCenterRequested, this,
            [this] { m_navigation->setIsNotifCenterOpen(false); });
    connect(this, &ContentView::sessionFieldsReset, this, [this] { m_navigation->setIsNotifCenterOpen(false); });

    m_changeHandlers->setStep(ChangeHandlers::RefreshNotifications,
                              [notifications = m_notifications] { notifications->refreshNotifications(); });
    // An answer from the pool that comes while an edit is held is asked for again once it is released.
    m_notifications->setRefreshGate([handlers = m_changeHandlers] { return !handlers->isHeld(); },
                                    [handlers = m_changeHandlers] { handlers->request(ChangeHandlers::RefreshNotifications); });
    // The cast gives null when no calendar section is registered, and the two steps are then left
    // unset. The steps capture the section found now; one added later is not picked up.
    if (auto *calendar = qobject_cast<CalendarState *>(section(QStringLiteral("calendar")))) {
        m_changeHandlers->setStep(ChangeHandlers::RebuildCalendarCache, [calendar] { calendar->rebuildCalendarCache(); });
        // The only path that schedules the copy after a change of the records.
        m_changeHandlers->setStep(ChangeHandlers::ScheduleCalendarAutoSync,
                                  [sync = calendar->systemCalendar()] { sync->scheduleCopy(); });
    }
    ClientStatsCache *clientStats = ClientStatsCache::of(m_store);
    m_changeHandlers->setStep(ChangeHandlers::RebuildClientStats, [clientStats] { clientStats->rebuildClientStats(); });
    if (auto *clients = qobject_cast<ClientsState *>(section(QStringLiteral("clients")))) {
        // The section is the context of this connection, so it ends when the section is deleted
        // and the pointer captured in the lambda is not used after that.
        connect(clientStats, &ClientStatsCache::cachedClientStatsChanged, clients, [this, clients, clientStats] {
            clients->rows()->setDetails(clientStats->cachedClientStats(), m_store->clientTags());
        });
    }
    // The derived data follows the store while the session is on screen: not
    // under the launch screen, where toasts would pass unseen.
    const auto follow = [this] {
        // Both conditions can change in either order, so each signal works out the pair afresh.
        // The test of isActive keeps rootAppeared from running again when the handlers already
        // follow the store.
        const bool shown = isMainLayoutShown() && !showLaunchOverlay();
        if (shown && !m_changeHandlers->isActive())
            m_changeHandlers->rootAppeared();
        else if (!shown)
            m_changeHandlers->setActive(false);
    };
    // With the change handlers as context, both connections end when the destructor deletes them,
    // so the lambda never reaches a deleted object. Nothing is called here at once: following
    // starts with the first change of either value.
    connect(this, &ContentView::isMainLayoutShownChanged, m_changeHandlers, follow);
    connect(this, &ContentView::showLaunchOverlayChanged, m_changeHandlers, follow);
}

// Window pieces ------------------------------------------------------------------------

void ContentView::mainLayoutDidAppear()
{
    // The flag is set first, so what listens to rootAppeared already finds the layout marked as
    // shown.
    setIsMainLayoutShown(true);
    Q_EMIT rootAppeared();
}

void ContentView::mainLayoutDidDisappear()
{
    setIsMainLayoutShown(false);
}

void ContentView::setWindowFullScreen(bool fullScreen)
{
    setIsWindowFullScreen(fullScreen);
}

void ContentView::scheduleWindowTitleReset()
{
    // The zero timer waits until the current event has been handled, and having the view as
    // context cancels it if the view is deleted first. Only the first ordinary window gets the
    // title; frameless ones, popups, tool tips, tools, splash screens and dialogs are passed over.
    QTimer::singleShot(0, this, [] {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            const Qt::WindowFlags flags = window->flags();
            const Qt::WindowType type = window->type();
            if (flags.testFlag(Qt::FramelessWindowHint) || type == Qt::Popup || type == Qt::ToolTip
                || type == Qt::Tool || type == Qt::SplashScreen || type == Qt::Dialog)
                continue;
            window->setTitle(QStringLiteral("Velbra Zevi"));
            return;
        }
    });
}

void ContentView::resetKeyboardFocus()
{
    m_shell->dropKeyboardFocus();
    // Without a focused Qt Quick window the work ends with what the shell has dropped.
    auto *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
    if (!window)
        return;
    // A Tab press and release as if typed, then no item keeps the focus.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    // sendEvent delivers before it returns, so both events can live on the stack and the press is
    // fully handled before the release.
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(window, &release);
    // Focusing the root would hand the focus straight back to the item its
    // scope last held (the one the Tab reached): that item, then each scope
    // around it, lets go instead.
    QPointer<QQuickWindow> guarded(window);
    // The window can be closed before the timer fires, and the guarded pointer is then null and
    // ends the loop.
    QTimer::singleShot(0, this, [guarded] {
        // For a field inside one focus scope, the first pass releases the field, the second the
        // scope that then holds the focus, and the content item ends the loop. The limit of 32
        // bounds the walk whatever the nesting.
        for (int depth = 0; guarded && depth < 32; ++depth) {
            QQuickItem *item = guarded->activeFocusItem();
            if (!item || item == guarded->contentItem())
                return;
            item->setFocus(false);
            // An item that still has the focus after letting go would be met again on each pass.
            if (guarded->activeFocusItem() == item)
                return;
        }
    });
}

// The save is uncounted before the callbacks run, so one that starts another save adds to a
// correct count. Either function may be empty, and calling an empty std::function would throw,
// hence the checks. A failure without onFailure is not told to anyone here.
void ContentView::finishBackgroundSave(const std::optional<QString> &error, const std::function<void()> &onSuccess,
                                       const std::function<void(const QString &)> &onFailure)
{
    endBackgroundSave();
    if (error) {
        if (onFailure)
            onFailure(*error);
    } else if (onSuccess) {
        onSuccess();
    }
}

void ContentView::beginBackgroundSave()
{
    // Two saves begun bring the count to 2; the first to end leaves 1 and the saving state on, the
    // second brings it to 0 and turns it off. Every begin needs exactly one end.
    ++m_backgroundSaves;
    setIsSaving(true);
}

void ContentView::endBackgroundSave()
{
    // The capsule stays while another save is still being written.
    m_backgroundSaves = std::max(0, m_backgroundSaves - 1);
    setIsSaving(m_backgroundSaves > 0);
}

void ContentView::reportSaveFailure(const QString &message)
{
    reportSaveFailure(message, QStringLiteral("Enregistrement impossible"));
}

void ContentView::reportSaveFailure(const QString &message, const QString &title)
{
    // A plain member, so it is set first: what reacts to the setters below then reads the title
    // that belongs to the message.
    m_saveFailedTitle = title;
    // One failure is told once: an editor's message of it gives way to this
    // alert, which names the same cause and offers a way out.
    if (m_components->appFeedback().cause == message)
        m_components->clearAppFeedback();
    setSaveFailedMessage(message);
    setShowSaveFailedAlert(true);
}

void ContentView::showFeedback(const ActionFeedback &feedback)
{
    // The counterpart of the check in reportSaveFailure: while the alert is shown, a message with
    // the same cause is dropped. Together they tell a failure once, whichever of the two comes
    // first. An empty cause never counts as the same.
    if (!feedback.cause.isEmpty() && showSaveFailedAlert() && feedback.cause == saveFailedMessage())
        return;
    m_components->setAppFeedback(feedback);
}

void ContentView::showSavedFeedback()
{
    showFeedback(ActionFeedback::make(QStringLiteral("Enregistré"), QStringLiteral("La base de données a été sauvegardée."),
                                      ActionFeedback::Success));
}

void ContentView::showDeletionFailedFeedback(const QString &message)
{
    showFeedback(ActionFeedback::make(QStringLiteral("Suppression impossible"), message, ActionFeedback::Error));
}

// Returns the error, or nothing when the save succeeded in full. A change kept in the data folder
// alone still returns an error, so a caller about to leave the session can tell that it must stay.
std::optional<QString> ContentView::saveNow()
{
    const AppDataStore::SaveOutcome outcome = m_store->saveWithOutcome();
    if (!outcome.error)
        return std::nullopt;
    // Only the user's own file failed: the change is in "database.cdb", and
    // the session stays until its file takes it too. One card says so.
    const QString title =
        outcome.keptInDataFolder ? QStringLiteral("Enregistrement incomplet") : QStringLiteral("Enregistrement impossible");
    const QString message = outcome.keptInDataFolder
        ? *outcome.error
            + QStringLiteral("\n\nLa session reste ouverte : elle ne sera quittée qu’une fois enregistrée aussi dans "
                             "votre fichier.")
        : *outcome.error;
    // The card of a failed save stands under the launch screen; over it the
    // error shows in the card of the session files.
    if (showLaunchOverlay())
        showSessionFileError(title, message);
    else
        reportSaveFailure(message, title);
    return outcome.error;
}

void ContentView::saveInBackground(std::function<void()> onSaved, std::function<void(const QString &)> onFailed)
{
    beginBackgroundSave();
    // The answer can come after the view is deleted; then neither callback is called.
    QPointer<ContentView> self(this);
    m_store->saveInBackgroundWithOutcome([self, onSaved = std::move(onSaved), onFailed = std::move(onFailed)](
                                             const AppDataStore::SaveOutcome &outcome) {
        if (!self)
            return;
        // Only the user's own file failed: "database.cdb" holds the change,
        // which stays, and the alert says where it is and where not.
        if (outcome.error && outcome.keptInDataFolder) {
            // For the caller this counts as saved: onSaved runs and onFailed does not, so nothing
            // is undone. The alert follows as a separate step.
            self->finishBackgroundSave(std::nullopt, onSaved, {});
            // Checked a second time because onSaved is foreign code that may have led to the
            // deletion of the view.
            if (self)
                self->reportSaveFailure(*outcome.error);
            return;
        }
        // The alert is raised before onFailed runs, so feedback that onFailed shows with the same
        // cause is dropped by showFeedback.
        self->finishBackgroundSave(outcome.error, onSaved, [self, onFailed](const QString &message) {
            self->reportSaveFailure(message);
            if (onFailed)
                onFailed(message);
        });
    });
}

void ContentView::saveOwnChangeInBackground()
{
    // The capsule shows from the write on: a save held meanwhile is not yet
    // being made, and one answered by another save never began.
    QPointer<ContentView> self(this);
    // Shared because the two callbacks are separate objects that must see the same flag.
    auto began = std::make_shared<bool>(false);
    m_store->saveOwnChangeInBackground(
        [self, began] {
            if (!self)
                return;
            *began = true;
            self->beginBackgroundSave();
        },
        [self, began](const AppDataStore::SaveOutcome &outcome) {
            if (!self)
                return;
            // Ending a save that never began would take one off the count of another save and
            // could hide it while it is still being written.
            if (*began)
                self->endBackgroundSave();
            // A failure that another save has already told is not reported again.
            if (outcome.error && !outcome.toldByAnother)
                self->reportSaveFailure(*outcome.error);
        });
}

void ContentView::presentAlert(AppAlertConfig *config)
{
    // Presenting the current alert again must stop here, or the lines below would schedule the
    // deletion of the very object being kept.
    if (m_sectionAlert == config)
        return;
    // Deleted later and not at once, because the call may come from a handler of that same alert,
    // which has to finish first.
    if (m_sectionAlert)
        m_sectionAlert->deleteLater();
    m_sectionAlert = config;
    // The view takes ownership of the config; a null one simply leaves no alert.
    if (config)
        config->setParent(this);
    Q_EMIT sectionAlertChanged();
}

QString ContentView::sectionAlertKey() const
{
    return m_sectionAlert ? m_sectionAlert->identifier() : QString();
}

AppAlertConfig *ContentView::sectionAlertConfig() const
{
    return m_sectionAlert;
}

// Goes through presentAlert so that the alert is also deleted and the change announced; without an
// alert nothing happens.
void ContentView::dismissSectionAlert()
{
    presentAlert(nullptr);
}
