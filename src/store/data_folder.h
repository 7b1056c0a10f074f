#pragma once

// The application's data folder "Velbra Zevi" (in the user's data location,
// so XDG_DATA_HOME moves it) and what lies in it: the default session file,
// the daily backups and the media folders of the sessions.

#include <QString>

#include <optional>

class QDateTime;
class QUuid;

namespace DataFolder {

// The folder, created when missing; an older "Velbra Manager" beside it is
// moved to its place first when nothing exists there.
QString applicationFolderPath();
// Creates a folder with its parents when nothing exists at its path. Returns
// the failure's text (callers that can do without the folder ignore it).
std::optional<QString> ensureDirectory(const QString &path);
// "database.cdb", after an older "database.json" has been moved to that name
// when only the older file exists. The file may not exist. A link at its
// place is set aside as a media folder's is: the session is never written
// where it leads.
QString defaultDatabasePath();
// A link at the place of `path`, a file of the data folder, set aside so.
void setFileLinkAside(const QString &path);
// "Sessions/<UUID in upper case>/Media", created when missing. A link at the
// place of one of its folders ("Sessions", the session's, "Media") is set
// aside first, renamed "<name>.lien-yyyyMMdd-HHmmss" beside it, and a real
// folder made: the session's media are never written, replaced or deleted
// where it leads, and what it leads to is left as it is. The data folder
// itself may be a link (the user's data moved to another disk).
QString sessionMediaFolderPath(const QUuid &sessionID);
// The same path, the folder left as it is.
QString sessionMediaFolderLocation(const QUuid &sessionID);
// "Media" directly in the application folder: where sessions without an
// identifier kept their media. Never created.
QString legacyMediaFolderPath();
// "Backups"; a link at its place is set aside so.
QString backupFolderPath();
// Where `path`, a place in the data folder, really is once links are
// followed, when no link lies at the place of a folder between the data
// folder and it, nor at its own (the data folder itself may be one); empty
// otherwise, and when nothing lies there.
QString realPathInDataFolder(const QString &path);

// Copies the default session file into "Backups" as "database-yyyy-MM-dd.cdb"
// unless today's copy exists, then keeps the five newest backups. A file too
// large to be a session is not copied (logged, like a failed copy).
void makeDailyBackup();
// Removes every matching backup after the five most recently modified.
void pruneBackups(const QString &folder);

// Removes the staging files that saves of the session file at this path left
// beside it when the program was stopped between writing and renaming them
// (".<name>.velbra-save-XXXXXX"), when they are older than the running
// program. Nothing else is touched, whatever its name.
void removeSaveLeftovers(const QString &sessionFilePath);
// The same for the copies in "Backups": the staging files of the daily
// copies ("database-yyyy-MM-dd.cdb") and of the copies kept aside
// ("copie-database-….cdb"), such as a stop during the daily backup leaves.
void removeBackupSaveLeftovers();
// The same in a media folder and the folders in it (links not followed):
// the staging files that the writes of its media files, as they were put in
// place or copied in, left (".<name>.velbra-save-XXXXXX").
void removeMediaSaveLeftovers(const QString &mediaFolder);

// A free name in "Backups" (which callers create) for a copy of a session about to be replaced, made
// at `moment`: "copie-database-yyyy-MM-dd-HHmmss.cdb". The name is outside the
// daily backups' pattern so that their pruning never removes such a copy.
QString timedBackupPath(const QDateTime &moment);
// Keeps a session file about to be replaced in "Backups", under such a name
// made at `moment`, unless a copy there already holds the same bytes (a start
// that meets the same file again keeps it once). `copyPath` gets the path of
// the copy. Returns the failure's text. Any thread.
std::optional<QString> keepCopyInBackups(const QString &path, const QDateTime &moment, QString *copyPath);
// A free name beside `path` for keeping an unreadable session file:
// "<name>.illisible-yyyyMMdd-HHmmss.cdb".
QString unreadableCopyPath(const QString &path, const QDateTime &moment);

} // namespace DataFolder
