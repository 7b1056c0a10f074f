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

// The system calendars this application created on this machine, as
// "<backend kind>/<calendar identifier>" (the copy writes only into those).
inline QString createdSystemCalendars() { return QStringLiteral("createdSystemCalendars"); }
// The iCalendar file of each session, UTF-8 JSON: session identifier → file name.
inline QString sessionCalendarFiles() { return QStringLiteral("sessionCalendarFiles"); }
// The sessions whose copy into the system calendar the user allowed on this
// machine, as "<backend kind>/<session identifier>".
inline QString calendarCopyConsents() { return QStringLiteral("calendarCopyConsents"); }
// The user's own file of each session identifier, as far as this machine
// wrote it, UTF-8 JSON (see SessionIdentity).
inline QString sessionIdentityFiles() { return QStringLiteral("sessionIdentityFiles"); }

// Kept by the main view.
inline QString hasCompletedOnboarding() { return QStringLiteral("hasCompletedOnboarding"); }
inline QString projectSortOrder() { return QStringLiteral("projectSortOrder"); }
inline QString serviceSortOrder() { return QStringLiteral("serviceSortOrder"); }
inline QString stockSortOrder() { return QStringLiteral("stockSortOrder"); }
inline QString stockLevelFilter() { return QStringLiteral("stockLevelFilter"); }

} // namespace AppSettings
