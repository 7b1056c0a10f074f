#pragma once

// A session's preferences: appearance, logos, codes, sidebar, list search,
// receipts-book exclusions, calendar and guided-tour state; and the mirror copy.

#include "model/enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

struct SearchSettings
{
    bool useAllFields = false;
    QList<SearchScopeField> enabledFields{SearchScopeField::title};
    bool operator==(const SearchSettings &) const = default;
};

// One entry of the sidebar.
struct SidebarMenuItemConfig
{
    QUuid id;
    QString systemName; // symbol name
    QString defaultKey; // menu key of the section: "dashboard", "clients", …
    QString displayName;
    bool isEnabled = true;

    bool operator==(const SidebarMenuItemConfig &) const = default;

    // The nine entries of a new session, all enabled. Built once per run, with
    // new identifiers each run.
    static const QList<SidebarMenuItemConfig> &defaultItems();
    // Same length and, entry by entry, equal id, symbol, key, name and switch.
    static bool listsEqual(const QList<SidebarMenuItemConfig> &a, const QList<SidebarMenuItemConfig> &b);
};

struct AppPreferences
{
    AppAppearanceMode appearanceMode = AppAppearanceMode::dark;
    std::optional<QUrl> customManagerLogoURL;
    // The session code and the tools access code are stored as the lowercase
    // hexadecimal SHA-256 of the trimmed code; older files hold them as typed.
    QString appPassword;
    std::optional<QUrl> invoiceLogoURL;
    QList<SidebarMenuItemConfig> sidebarMenuItems;
    SearchSettings searchSettings;
    QList<QUuid> recipeBookExcludedIDs;
    QList<QUuid> recipeBookExcludedEncaissementIDs;
    QString externalToolsAccessCode;
    QStringList calendarDisabledCategories; // texts of CalendarEventCategory
    std::optional<QString> calendarICloudCalendarID;
    std::optional<QDateTime> calendarLastSyncDate;
    std::optional<QString> calendarSyncError;
    QStringList calendarFilterOrder;
    QStringList calendarHiddenFilters;
    bool tutorialShouldShowIntro = false;
    QStringList tutorialCompletedSections;
    bool tutorialNeverShow = false;

    bool operator==(const AppPreferences &) const = default;
};

struct StoragePreferences
{
    std::optional<QUrl> backupFolderURL;
    bool backupAlwaysEnabled = false;
    bool operator==(const StoragePreferences &) const = default;
};
