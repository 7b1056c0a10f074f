/*
 * Measures a folder, empties it and words the French alerts shown before and after. The functions
 * share no state: the caller hands the text from sizeText and the Result of clear on to outcome.
 * The size therefore has to be measured before clearing, or the success alert would tell the size
 * of what is left.
 */
#include "cache_cleaner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace CacheCleaner {

QString cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

qint64 folderSize(const QString &folder)
{
    // QDirIterator takes an empty path for the working directory, whose files would be counted
    // instead.
    if (folder.isEmpty())
        return 0;
    qint64 total = 0;
    // Without QDir::Hidden the iterator neither lists hidden files nor enters
    // hidden folders; links are not followed.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // isFile answers for the target of a link, so without the second test the size of a file
        // elsewhere would be added.
        if (info.isFile() && !info.isSymLink())
            total += info.size();
    }
    return total;
}

QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" octets");
    // For example, 1536 bytes give 1536 / 1024 = "1.5 Ko".
    if (bytes < 1024 * 1024)
        return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" Ko");
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" Mo");
}

Result clear(const QString &folder)
{
    Result result;
    // As in folderSize, an empty path would stand for the working directory, and its content would
    // be removed below.
    if (folder.isEmpty())
        return result;
    const QDir dir(folder);
    if (!dir.exists())
        return result;
    const QFileInfoList items = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &item : items) {
        bool removed = false;
        if (item.isDir() && !item.isSymLink())
            removed = QDir(item.absoluteFilePath()).removeRecursively();
        else
            removed = QFile::remove(item.absoluteFilePath());
        // A failure does not end the loop: the other items are still removed and the names
        // gathered for outcome.
        if (!removed)
            result.failedItems.append(item.fileName());
    }
    return result;
}

AlertText confirmation(const QString &sizeText)
{
    return {QStringLiteral("Vider les caches ?"),
            QStringLiteral("Les caches temporaires (") + sizeText
                + QStringLiteral(") seront supprimés. Vos données de session ne sont pas affectées.")};
}

AlertText outcome(const Result &result, const QString &sizeText, const QString &folder)
{
    if (result.succeeded())
        return {QStringLiteral("Caches vidés"),
                QStringLiteral("Les ") + sizeText + QStringLiteral(" de caches ont été supprimés avec succès.")};
    // At least one name is in the list here, since an empty list returned above; first() needs
    // that.
    const qsizetype count = result.failedItems.size();
    const QString items = count == 1
        ? QStringLiteral("L'élément « %1 » n'a pas pu être supprimé.").arg(result.failedItems.first())
        : QStringLiteral("%1 éléments n'ont pas pu être supprimés, dont « %2 ».").arg(count).arg(result.failedItems.first());
    return {QStringLiteral("Caches non vidés"),
            QStringLiteral("Les caches n'ont pas pu être entièrement supprimés. ") + items
                + QStringLiteral(" Vérifiez les droits d'accès au dossier « %1 ». Vos données de session ne sont pas affectées.").arg(folder)};
}

} // namespace CacheCleaner
