#pragma once

#include <QString>
#include <QStringList>

// "Vider les caches…": measures and empties the application's own cache folder
// (never a folder shared with other programs), with the French texts of its alerts.
namespace CacheCleaner {

// The application's cache folder; empty when the platform gives none.
QString cacheFolder();

// Bytes of the visible files under a folder (hidden files and folders are not counted).
qint64 folderSize(const QString &folder);

// "1023 octets", "1.0 Ko", "1024.0 Ko", "1.0 Mo": one decimal, a point, no locale.
QString sizeText(qint64 bytes);

struct Result
{
    // Top-level items that could not be removed (their names).
    QStringList failedItems;
    bool succeeded() const { return failedItems.isEmpty(); }
};

// Removes every top-level item of the folder, hidden ones included; a link is
// removed itself, never followed. A missing folder is already empty.
Result clear(const QString &folder);

struct AlertText
{
    QString title;
    QString message;
};

AlertText confirmation(const QString &sizeText);
AlertText outcome(const Result &result, const QString &sizeText, const QString &folder);

} // namespace CacheCleaner
