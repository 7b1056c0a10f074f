/*
 * Bridges QML menus to the shared stores, keeping no state of its own. Reads go to the stores at
 * each call, and a change in either one reaches QML through recentItemsChanged. For the caches,
 * the size text is obtained first, then handed by the caller to the confirmation and to the
 * clearing.
 */
#include "app_commands.h"

#include "app/cache_cleaner.h"
#include "appcore/launch_state.h"
#include "appcore/notifier.h"
#include "appcore/recent_files_store.h"

#include <QJSEngine>

AppCommands::AppCommands(QObject *parent)
    : QObject(parent)
{
    connect(&RecentFilesStore::shared(), &RecentFilesStore::entriesChanged, this, &AppCommands::recentItemsChanged);
    // The list also depends on the open session, so a switch must refresh it even when the stored
    // entries stay the same.
    connect(&MenuCommandsState::shared(), &MenuCommandsState::currentSessionURLStringChanged, this,
            &AppCommands::recentItemsChanged);
}

AppCommands *AppCommands::create(QQmlEngine *, QJSEngine *)
{
    static auto *instance = new AppCommands;
    // Without this the QML engine would own the static object and could delete it, leaving later
    // calls a dangling pointer.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

QVariantList AppCommands::recentItems() const
{
    QVariantList items;
    const QString current = MenuCommandsState::shared().currentSessionURLString();
    for (const RecentEntry &entry : RecentFilesStore::shared().menuEntries(current)) {
        items.append(QVariantMap{{QStringLiteral("urlString"), entry.urlString},
                                 {QStringLiteral("displayName"), entry.displayName}});
    }
    return items;
}

void AppCommands::openRecent(const QString &urlString) const
{
    // An address no longer in the store posts nothing.
    if (const std::optional<RecentEntry> entry = RecentFilesStore::shared().entry(urlString))
        Notifier::shared().post(Notifier::velbraOpenRecentCDB(), QVariant::fromValue(*entry));
}

void AppCommands::clearRecent() const
{
    RecentFilesStore::shared().clear();
}

QString AppCommands::cacheSizeText() const
{
    return CacheCleaner::sizeText(CacheCleaner::folderSize(CacheCleaner::cacheFolder()));
}

CacheAlertValue AppCommands::cacheConfirmation(const QString &sizeText) const
{
    const CacheCleaner::AlertText text = CacheCleaner::confirmation(sizeText);
    return {text.title, text.message, false};
}

CacheAlertValue AppCommands::clearCaches(const QString &sizeText) const
{
    // Read once, so the clearing and its message concern the same folder.
    const QString folder = CacheCleaner::cacheFolder();
    const CacheCleaner::Result result = CacheCleaner::clear(folder);
    const CacheCleaner::AlertText text = CacheCleaner::outcome(result, sizeText, folder);
    return {text.title, text.message, result.succeeded()};
}
