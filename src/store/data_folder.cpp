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

namespace DataFolder {

namespace {

constexpr int keptBackups = 5;

// Set while the program starts: a save's temporary file older than this was
// left by an earlier run.
const QDateTime processStart = QDateTime::currentDateTimeUtc();

bool exists(const QString &path)
{
    return QFileInfo::exists(path);
}

// A path that does not exist yet: `base` + `suffix`, else `base` + "-2" + `suffix`, …
QString freePath(const QString &base, const QString &suffix)
{
    QString path = base + suffix;
    for (int n = 2; exists(path); ++n)
        path = base + QLatin1Char('-') + QString::number(n) + suffix;
    return path;
}

} // namespace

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

std::optional<QString> ensureDirectory(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return std::nullopt;
    if (!info.exists() && QDir().mkpath(path))
        return std::nullopt;
    QString reason;
    if (info.exists() || info.isSymLink()) {
        reason = QStringLiteral("un fichier porte ce nom");
    } else {
        // The nearest folder that exists tells why nothing could be made in it.
        QFileInfo parent(info.absolutePath());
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
    if (!exists(database) && exists(older))
        QFile::rename(older, database);
    return database;
}

QString sessionMediaFolderLocation(const QUuid &sessionID)
{
    return applicationFolderPath() + QStringLiteral("/Sessions/") + sessionID.toString(QUuid::WithoutBraces).toUpper()
        + QStringLiteral("/Media");
}

QString sessionMediaFolderPath(const QUuid &sessionID)
{
    const QString path = sessionMediaFolderLocation(sessionID);
    ensureDirectory(path);
    return path;
}

QString legacyMediaFolderPath()
{
    return applicationFolderPath() + QStringLiteral("/Media");
}

QString backupFolderPath()
{
    return applicationFolderPath() + QStringLiteral("/Backups");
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
    if (!exists(target)) {
        if (const std::optional<QString> error = SessionFiles::copy(source, target)) {
            StoreLog::backupFailed(*error);
            return;
        }
    }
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
    std::stable_sort(backups.begin(), backups.end(), [](const Backup &a, const Backup &b) {
        if (!a.modified.isValid())
            return false;
        return !b.modified.isValid() || a.modified > b.modified;
    });
    for (qsizetype i = keptBackups; i < backups.size(); ++i)
        QFile::remove(backups.at(i).path);
}

QString timedBackupPath(const QDateTime &moment)
{
    const QString folder = backupFolderPath();
    return freePath(folder + QStringLiteral("/copie-database-") + moment.toString(QStringLiteral("yyyy-MM-dd-HHmmss")),
                    QStringLiteral(".cdb"));
}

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

} // namespace DataFolder
