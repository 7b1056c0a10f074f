/*
 * Derives every path of the application's data from applicationFolderPath(), which makes that
 * folder and is called afresh each time, and keeps those places in order. Functions that hand out
 * the database, session media or backup paths first pass them through setLinksAside, so that a
 * link found there is renamed rather than followed; realPathInDataFolder is the check callers make
 * before they write or delete. The daily backup runs from link check to copy to pruning. The
 * cleaners at the end remove temporary files of interrupted saves, and tell them from a running
 * save by comparing their times with processStart. Functions returning std::optional<QString> give
 * an error text for the user, and nullopt on success.
 */
#include "store/data_folder.h"

#include "store/session_files.h"
#include "store/store_log.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace DataFolder {

namespace {

// Counts the daily "database-" files only; the "copie-database-" ones are never pruned here.
constexpr int keptBackups = 5;

// Set while the program starts: a save's temporary file older than this was
// left by an earlier run.
const QDateTime processStart = QDateTime::currentDateTimeUtc();

// Follows links, so a link that leads nowhere counts as absent. Code that must notice such a link
// also asks isSymLink().
bool exists(const QString &path)
{
    return QFileInfo::exists(path);
}

// A path that does not exist yet: `base` + `suffix`, else `base` + "-2" + `suffix`, …
QString freePath(const QString &base, const QString &suffix)
{
    // With base "/f/a" and suffix ".cdb", where "/f/a.cdb" and "/f/a-2.cdb" exist, the result is
    // "/f/a-3.cdb". The name is not reserved: nothing is created here.
    QString path = base + suffix;
    for (int n = 2; exists(path); ++n)
        path = base + QLatin1Char('-') + QString::number(n) + suffix;
    return path;
}

// A link at the place of one of the folders from `folder` (excluded) down to
// `path` is renamed beside it, where nothing lies yet: only the link moves.
// False when a link stays.
bool setLinksAside(const QString &folder, const QString &path, bool leafIsFile = false)
{
    // Plain text comparison, which is why callers pass both paths through QDir::cleanPath. A path
    // outside the folder, or the folder itself, has no part to examine.
    if (!path.startsWith(folder + QLatin1Char('/')))
        return true;
    QString at = folder;
    for (QStringView part : QStringView(path).mid(folder.size() + 1).split(QLatin1Char('/'))) {
        at += QLatin1Char('/');
        at += part;
        const QFileInfo info(at);
        if (!info.isSymLink()) {
            // Nothing can lie below a part that does not exist, so the walk ends here.
            if (!info.exists())
                return true;
            continue;
        }
        const QString base =
            at + QStringLiteral(".lien-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = base;
        // The second test catches a link that leads nowhere, which exists() reports as absent;
        // rename would silently replace it.
        for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
            aside = base + QLatin1Char('-') + QString::number(n);
        // Read before the rename, while the link is still at this path.
        const QString leadsTo = QDir::toNativeSeparators(info.symLinkTarget());
        // This call renames the link itself and leaves its target alone.
        if (std::rename(QFile::encodeName(at).constData(), QFile::encodeName(aside).constData()) != 0) {
            StoreLog::linkSetAside(QStringLiteral("« %1 » est un lien vers « %2 » et n’a pas pu être renommé ; les "
                                                  "fichiers de la session n’y sont pas mis en place.")
                                       .arg(QDir::toNativeSeparators(at), leadsTo));
            return false;
        }
        // The last part is reached when the lengths agree; this only chooses the wording of the
        // message.
        const bool file = leafIsFile && at.size() == path.size();
        StoreLog::linkSetAside(QStringLiteral("« %1 » était un lien vers « %2 » : il est gardé sous le nom « %3 », ce "
                                              "vers quoi il mène n’a pas été touché, et %4 de l’application "
                                              "prend sa place.")
                                   .arg(QDir::toNativeSeparators(at), leadsTo, QFileInfo(aside).fileName(),
                                        file ? QStringLiteral("un fichier") : QStringLiteral("un dossier")));
        // The place is now vacant, so no part below it is left to examine.
        return true;
    }
    return true;
}

} // namespace

// The folder of the older name is taken over only while the expected one does not exist, so the
// two are never merged. Without a base location the program ends, since no other path could be
// formed.
QString applicationFolderPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        qFatal("Application Support directory unavailable — environment critically broken");
    const QString expected = base + QStringLiteral("/Velbra Zevi");
    const QString older = base + QStringLiteral("/Velbra Manager");
    if (!exists(expected) && exists(older))
        QDir().rename(older, expected);
    ensureDirectory(expected);
    return expected;
}

// Makes missing parents too. A link to a folder passes as a folder, since isDir() follows links;
// refusing links is left to setLinksAside and realPathInDataFolder.
std::optional<QString> ensureDirectory(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return std::nullopt;
    if (!info.exists() && QDir().mkpath(path))
        return std::nullopt;
    QString reason;
    // isSymLink() covers a link that leads nowhere: exists() is false for it, yet the name is
    // taken.
    if (info.exists() || info.isSymLink()) {
        reason = QStringLiteral("un fichier porte ce nom");
    } else {
        // The nearest folder that exists tells why nothing could be made in it.
        QFileInfo parent(info.absolutePath());
        // For "/a/b/c/d" where only "/a" exists, this climbs from "/a/b/c" through "/a/b" to "/a".
        // The other two tests end the climb at the top.
        while (!parent.exists() && !parent.isRoot() && parent.absoluteFilePath() != parent.absolutePath())
            parent = QFileInfo(parent.absolutePath());
        if (parent.exists() && !parent.isDir())
            reason = QStringLiteral("« %1 » n’est pas un dossier").arg(QDir::toNativeSeparators(parent.absoluteFilePath()));
        else if (!parent.isWritable())
            reason = QStringLiteral("accès refusé");
        else
            reason = QStringLiteral("erreur du système de fichiers");
    }
    return QStringLiteral("Impossible de créer le dossier « %1 » : %2.").arg(QDir::toNativeSeparators(path), reason);
}

QString defaultDatabasePath()
{
    const QString database = applicationFolderPath() + QStringLiteral("/database.cdb");
    const QString older = applicationFolderPath() + QStringLiteral("/database.json");
    // Must come before the existence test, which follows links: a link to some existing file would
    // otherwise pass for the database and keep the older file from being renamed into place.
    setFileLinkAside(database);
    if (!exists(database) && exists(older))
        QFile::rename(older, database);
    return database;
}

void setFileLinkAside(const QString &path)
{
    setLinksAside(QDir::cleanPath(applicationFolderPath()), QDir::cleanPath(path), true);
}

// Only names the place, without making the session's folder or moving a link.
// AppDataStore::adoptMediaOf uses it for the original session, whose folder may not exist.
QString sessionMediaFolderLocation(const QUuid &sessionID)
{
    return applicationFolderPath() + QStringLiteral("/Sessions/") + sessionID.toString(QUuid::WithoutBraces).toUpper()
        + QStringLiteral("/Media");
}

// Returns the path even when a link stayed in the way or the folder could not be made, so a caller
// about to write has to check with realPathInDataFolder.
QString sessionMediaFolderPath(const QUuid &sessionID)
{
    const QString path = sessionMediaFolderLocation(sessionID);
    if (setLinksAside(QDir::cleanPath(applicationFolderPath()), QDir::cleanPath(path)))
        ensureDirectory(path);
    return path;
}

QString legacyMediaFolderPath()
{
    return applicationFolderPath() + QStringLiteral("/Media");
}

// Does not make the folder; those who write in it call ensureDirectory first.
QString backupFolderPath()
{
    const QString path = applicationFolderPath() + QStringLiteral("/Backups");
    setLinksAside(QDir::cleanPath(applicationFolderPath()), QDir::cleanPath(path));
    return path;
}

QString realPathInDataFolder(const QString &path)
{
    const QString folder = QDir::cleanPath(applicationFolderPath());
    const QString clean = QDir::cleanPath(path);
    if (clean != folder && !clean.startsWith(folder + QLatin1Char('/')))
        return QString();
    const QString base = QFileInfo(folder).canonicalFilePath();
    const QString real = QFileInfo(clean).canonicalFilePath();
    // The data folder itself may be reached through a link, but nothing below it may. If "/d"
    // leads to "/m/d", then "/d/Sessions" must resolve to "/m/d/Sessions"; were "Sessions" a link
    // to "/x", the result would be empty. A path that does not exist has no canonical form and
    // also gives an empty result.
    if (base.isEmpty() || real != base + clean.mid(folder.size()))
        return QString();
    return real;
}

void makeDailyBackup()
{
    const QString source = defaultDatabasePath();
    if (!exists(source))
        return;
    // A file too large to be a session is left where it is, not copied each day.
    if (SessionFiles::isTooLarge(source)) {
        StoreLog::backupFailed(QStringLiteral("« %1 » est trop volumineux pour être une session ; il n’est pas copié.")
                                   .arg(QDir::toNativeSeparators(source)));
        return;
    }
    const QString folder = backupFolderPath();
    if (const std::optional<QString> error = ensureDirectory(folder)) {
        StoreLog::backupFailed(*error);
        return;
    }
    const QString target = folder + QStringLiteral("/database-")
        + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".cdb");
    // The first copy of a day is kept: later calls that day leave it as it is and only prune.
    if (!exists(target)) {
        if (const std::optional<QString> error = SessionFiles::copy(source, target)) {
            StoreLog::backupFailed(*error);
            return;
        }
    }
    // Reached only once today's copy exists, so a failed copy never costs an older backup.
    pruneBackups(folder);
}

void pruneBackups(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    struct Backup
    {
        QString path;
        QDateTime modified; // invalid: unreadable, the distant past
    };
    QList<Backup> backups;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().startsWith(QStringLiteral("database-")) && entry.suffix().toLower() == QStringLiteral("cdb"))
            backups.append({entry.absoluteFilePath(), entry.lastModified()});
    }
    // Newest first, with unreadable times last and therefore removed first. Two invalid times
    // compare as equal, as a sort needs, and the stable sort then keeps them in name order.
    std::stable_sort(backups.begin(), backups.end(), [](const Backup &a, const Backup &b) {
        if (!a.modified.isValid())
            return false;
        return !b.modified.isValid() || a.modified > b.modified;
    });
    // Of seven backups, those at indexes 5 and 6 go; with five or fewer the loop does not run.
    for (qsizetype i = keptBackups; i < backups.size(); ++i)
        QFile::remove(backups.at(i).path);
}

QString timedBackupPath(const QDateTime &moment)
{
    const QString folder = backupFolderPath();
    return freePath(folder + QStringLiteral("/copie-database-") + moment.toString(QStringLiteral("yyyy-MM-dd-HHmmss")),
                    QStringLiteral(".cdb"));
}

// On success `copyPath` receives the new copy or an earlier one with the same contents, so
// repeated calls do not pile up duplicates. It is written without a null check, and left untouched
// on error.
std::optional<QString> keepCopyInBackups(const QString &path, const QDateTime &moment, QString *copyPath)
{
    const QString folder = backupFolderPath();
    if (const std::optional<QString> error = ensureDirectory(folder))
        return error;
    const qint64 size = QFileInfo(path).size();
    const QFileInfoList copies =
        QDir(folder).entryInfoList({QStringLiteral("copie-database-*.cdb")}, QDir::Files, QDir::Time);
    for (const QFileInfo &copy : copies) {
        // Sizes are compared first, so contents are read only for likely matches. A link is passed
        // over because what it leads to may lie outside the backups.
        if (!copy.isSymLink() && copy.size() == size && SessionFiles::sameContents(path, copy.absoluteFilePath())) {
            *copyPath = copy.absoluteFilePath();
            return std::nullopt;
        }
    }
    const QString target = timedBackupPath(moment);
    if (const std::optional<QString> error = SessionFiles::keepAside(path, target))
        return error;
    *copyPath = target;
    return std::nullopt;
}

// Stays beside the original. Only the last extension is dropped: "my.session.cdb" becomes
// "my.session.illisible-" with the moment and ".cdb".
QString unreadableCopyPath(const QString &path, const QDateTime &moment)
{
    const QFileInfo info(path);
    return freePath(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".illisible-")
                        + moment.toString(QStringLiteral("yyyyMMdd-HHmmss")),
                    QStringLiteral(".cdb"));
}

namespace {

// Removes the files of `folder` whose whole name matches `pattern`, when
// older than the running program: a file of this run may be a save under way.
void removeStagingFiles(const QString &folder, const QString &pattern)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // Anchored so that a longer name merely containing the pattern is not removed. Callers escape
    // the literal parts themselves.
    const QRegularExpression temporaryName(QRegularExpression::anchoredPattern(pattern));
    const QStringList candidates = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : candidates) {
        if (!temporaryName.match(name).hasMatch())
            continue;
        const QFileInfo leftover(dir.filePath(name));
        if (leftover.isFile() && leftover.lastModified().toUTC() < processStart)
            QFile::remove(leftover.absoluteFilePath());
    }
}

const QString stagingSuffix = QStringLiteral("[A-Za-z0-9]{6}");

} // namespace

void removeSaveLeftovers(const QString &sessionFilePath)
{
    if (sessionFilePath.isEmpty())
        return;
    const QFileInfo session(sessionFilePath);
    // Only our own staging files: a name like "<name>.backup" is the user's.
    removeStagingFiles(session.absolutePath(),
                       QRegularExpression::escape(SessionFiles::stagingPrefix(session.fileName())) + stagingSuffix);
}

void removeBackupSaveLeftovers()
{
    // The staging files of the daily copies and of the copies kept before a
    // replacement, by the names those copies take; any other file stays.
    const QString backupName = QStringLiteral("(?:database-\\d{4}-\\d{2}-\\d{2}|copie-database-\\d{4}-\\d{2}-\\d{2}-\\d{6}(?:-\\d+)?)\\.cdb");
    const QString name = QStringLiteral("name");
    const QString prefix = SessionFiles::stagingPrefix(name);
    const qsizetype at = prefix.indexOf(name);
    removeStagingFiles(backupFolderPath(), QRegularExpression::escape(prefix.left(at)) + backupName
                                               + QRegularExpression::escape(prefix.mid(at + name.size())) + stagingSuffix);
}

void removeMediaSaveLeftovers(const QString &mediaFolder)
{
    // Also stops when the folder is missing. Without this check, files could be deleted where a
    // link leads.
    if (realPathInDataFolder(mediaFolder).isEmpty())
        return;
    // Any name: the media's files are named by the user, or after them.
    const QString name = QStringLiteral("name");
    const QString prefix = SessionFiles::stagingPrefix(name);
    const qsizetype at = prefix.indexOf(name);
    const QString pattern = QRegularExpression::escape(prefix.left(at)) + QStringLiteral(".+")
        + QRegularExpression::escape(prefix.mid(at + name.size())) + stagingSuffix;
    removeStagingFiles(mediaFolder, pattern);
    // The iterator yields only subfolders, hence the separate call for the media folder itself.
    // Links are left out, so the walk stays inside it.
    QDirIterator folders(mediaFolder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                         QDirIterator::Subdirectories);
    while (folders.hasNext())
        removeStagingFiles(folders.next(), pattern);
}

} // namespace DataFolder
