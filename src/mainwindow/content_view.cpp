#include "content_view.h"

#include "app/app_settings.h"
#include "app/shell_state.h"
#include "components/components_state.h"
#include "lists/lists_state.h"
#include "navigation/navigation_state.h"
#include "store/app_data_store.h"

#include <QSettings>

namespace {
const QString recentFirst = QStringLiteral("recentFirst");
}

ContentView::ContentView(AppDataStore *store, QObject *parent)
    : QObject(parent)
    , m_store(store ? store : new AppDataStore(this))
{
    m_shell = new ShellState(this);
    m_navigation = new NavigationState(this);
    m_components = new ComponentsState(this);
    m_lists = new ListsState(this);
}

ContentView::~ContentView() = default;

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
