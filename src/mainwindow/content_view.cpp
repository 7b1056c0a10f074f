#include "content_view.h"

#include "app/app_settings.h"
#include "app/launch_state.h"
#include "app/notifier.h"
#include "app/shell_state.h"
#include "components/action_feedback.h"
#include "components/components_state.h"
#include "lists/list_orders.h"
#include "lists/lists_state.h"
#include "model/cached_image_provider.h"
#include "model/image_cache.h"
#include "navigation/navigation_state.h"
#include "store/app_data_store.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTextBoundaryFinder>
#include <QTimer>

namespace {
const QString recentFirst = QStringLiteral("recentFirst");
}

ContentView::ContentView(AppDataStore *store, QObject *parent)
    : QObject(parent)
    , m_store(store ? store : new AppDataStore(this))
{
    m_shell = new ShellState(this);
    // The lists first: the navigation's chips follow their filters.
    m_lists = new ListsState(this);
    m_navigation = new NavigationState(this);
    m_components = new ComponentsState(this);
    m_previousMenuKey = selectedMenuKey();

    connect(m_store, &AppDataStore::sessionNameChanged, this, &ContentView::sessionDisplayNameChanged);
    connect(m_store, &AppDataStore::defaultCDBFileURLChanged, this, &ContentView::sessionDisplayNameChanged);
    connect(m_store, &AppDataStore::sessionNameChanged, this, &ContentView::scheduleWindowTitleReset);
    connect(m_store, &AppDataStore::preferencesChanged, this, &ContentView::profileLogoURLChanged);
    connect(this, &ContentView::managerLogoURLChanged, this, &ContentView::profileLogoURLChanged);
    connect(this, &ContentView::isSavingChanged, this, &ContentView::scheduleWindowTitleReset);
    connect(this, &ContentView::selectedMenuKeyChanged, this, &ContentView::handleMenuKeyChange);
    // "Nouvelle session" leaves the session: not from a locked window.
    const auto syncNewSession = [this] { MenuCommandsState::shared().setCanNewSession(!m_shell->isLocked()); };
    connect(m_shell, &ShellState::isLockedChanged, this, syncNewSession);
    syncNewSession();

    connect(&Notifier::shared(), &Notifier::posted, this, &ContentView::handleNotification);
    // Any window of the application brought to the front: the user's session
    // file may have moved meanwhile.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
            if (window)
                m_store->reresolveDefaultCDBFile();
        });
    }
}

ContentView::~ContentView() = default;

// User settings ---------------------------------------------------------------------

QString ContentView::settingText(const QString &key, const QString &fallback) const
{
    return AppSettings::open()->value(key, fallback).toString();
}

void ContentView::writeSettingText(const QString &key, const QString &value)
{
    AppSettings::open()->setValue(key, value);
}

bool ContentView::hasCompletedOnboarding() const
{
    return AppSettings::open()->value(AppSettings::hasCompletedOnboarding(), false).toBool();
}

void ContentView::setHasCompletedOnboarding(bool value)
{
    if (value == hasCompletedOnboarding())
        return;
    AppSettings::open()->setValue(AppSettings::hasCompletedOnboarding(), value);
    Q_EMIT hasCompletedOnboardingChanged();
}

#define VZ_SETTING_TEXT(getter, setter, key, fallback)                                                                 \
    QString ContentView::getter() const { return settingText(AppSettings::key(), fallback); }                           \
    void ContentView::setter(const QString &value)                                                                     \
    {                                                                                                                  \
        if (value == getter())                                                                                         \
            return;                                                                                                    \
        writeSettingText(AppSettings::key(), value);                                                                   \
        Q_EMIT getter##Changed();                                                                                      \
    }

VZ_SETTING_TEXT(projectSortOrderRaw, setProjectSortOrderRaw, projectSortOrder, recentFirst)
VZ_SETTING_TEXT(serviceSortOrderRaw, setServiceSortOrderRaw, serviceSortOrder, recentFirst)
VZ_SETTING_TEXT(stockSortOrderRaw, setStockSortOrderRaw, stockSortOrder, recentFirst)
VZ_SETTING_TEXT(stockLevelFilterRaw, setStockLevelFilterRaw, stockLevelFilter, QString())

#undef VZ_SETTING_TEXT

const std::optional<RecentEntry> &ContentView::pendingOpenEntry() const
{
    return m_pendingOpenEntry;
}

void ContentView::setPendingOpenEntry(const std::optional<RecentEntry> &entry)
{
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
        name = QFileInfo(file.path()).completeBaseName();
    }
    // Counted in characters as the user sees them: an emoji or an accent
    // typed as a combining mark is one, and is never cut in half.
    constexpr int shownCharacters = 20;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    qsizetype cut = 0;
    int count = 0;
    while (characters.toNextBoundary() >= 0) {
        if (++count == shownCharacters - 1)
            cut = characters.position();
        if (count > shownCharacters)
            return name.left(cut) + QChar(0x2026);
    }
    return name;
}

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
    if (logo.isLocalFile() && !AppImageCache::shared().image(logo).isNull())
        return CachedImageProvider::source(logo);
    return builtInLogoSource();
}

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

void ContentView::setSelection(SelectionKind kind, Selection selection)
{
    m_selections[size_t(kind)] = std::move(selection);
    selectionDidChange();
}

const ContentView::Selection &ContentView::selection(SelectionKind kind) const
{
    return m_selections[size_t(kind)];
}

bool ContentView::hasSelection(SelectionKind kind) const
{
    const Selection &s = selection(kind);
    return s.isSet && s.isSet();
}

void ContentView::selectionDidChange()
{
    syncMenuCommandState();
    Q_EMIT sectionStateChanged();
}

void ContentView::registerCreationForm(const QString &menuKey, std::function<bool()> applies,
                                       std::function<void()> open)
{
    m_creationForms.append({menuKey, std::move(applies), std::move(open)});
}

void ContentView::registerSectionSettings(const QString &menuKey, std::function<bool()> applies,
                                          std::function<void()> open)
{
    m_sectionSettings.insert(menuKey, {std::move(applies), std::move(open)});
    Q_EMIT sectionStateChanged();
}

void ContentView::sectionStateDidChange()
{
    Q_EMIT sectionStateChanged();
}

void ContentView::clearSelections()
{
    for (const Selection &s : m_selections) {
        if (s.clear)
            s.clear();
    }
}

void ContentView::clearSelection(SelectionKind kind)
{
    if (const Selection &s = selection(kind); s.clear)
        s.clear();
}

namespace {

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
    const QString &key = selectedMenuKey();
    const auto found = m_sectionSettings.constFind(key);
    if (found == m_sectionSettings.cend())
        return false;
    static const QHash<QString, SelectionKind> detailSections = {
        {QStringLiteral("projects"), SelectionKind::project},
        {QStringLiteral("clients"), SelectionKind::client},
        {QStringLiteral("services"), SelectionKind::service},
        {QStringLiteral("documents"), SelectionKind::document},
    };
    const auto detail = detailSections.constFind(key);
    if (detail != detailSections.cend() && hasSelection(detail.value()))
        return false;
    return !found->applies || found->applies();
}

void ContentView::openSectionSettings()
{
    if (!showsSectionSettingsButton())
        return;
    const auto found = m_sectionSettings.constFind(selectedMenuKey());
    if (found->open)
        found->open();
}

// Window pieces ------------------------------------------------------------------------

void ContentView::mainLayoutDidAppear()
{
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
    auto *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
    if (!window)
        return;
    // A Tab press and release as if typed, then no item keeps the focus.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(window, &release);
    QPointer<QQuickWindow> guarded(window);
    QTimer::singleShot(0, this, [guarded] {
        if (guarded && guarded->activeFocusItem())
            guarded->contentItem()->forceActiveFocus();
    });
}

void ContentView::finishBackgroundSave(const std::optional<QString> &error, const std::function<void()> &onSuccess,
                                       const std::function<void(const QString &)> &onFailure)
{
    setIsSaving(false);
    if (error) {
        if (onFailure)
            onFailure(*error);
    } else if (onSuccess) {
        onSuccess();
    }
}

void ContentView::reportSaveFailure(const QString &message)
{
    setSaveFailedMessage(message);
    setShowSaveFailedAlert(true);
}

void ContentView::showFeedback(const ActionFeedback &feedback)
{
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
