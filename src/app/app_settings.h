#pragma once

#include <QString>

#include <memory>

class QSettings;

// The user settings of the application (organisation "Velbra", application
// "Velbra Zevi") and the keys the shell keeps there.
namespace AppSettings {

std::unique_ptr<QSettings> open();

// The recent sessions, UTF-8 JSON.
inline QString recentCDBEntries() { return QStringLiteral("recentCDBEntries"); }
// Address of the version manifest; empty means no update check.
inline QString updateManifestURL() { return QStringLiteral("updateManifestURL"); }

// Kept by the main view.
inline QString hasCompletedOnboarding() { return QStringLiteral("hasCompletedOnboarding"); }
inline QString projectSortOrder() { return QStringLiteral("projectSortOrder"); }
inline QString serviceSortOrder() { return QStringLiteral("serviceSortOrder"); }
inline QString stockSortOrder() { return QStringLiteral("stockSortOrder"); }
inline QString stockLevelFilter() { return QStringLiteral("stockLevelFilter"); }

} // namespace AppSettings
