#pragma once

// The mark "database.cdb.newer" in the data folder: a save that writes the
// user's own file writes it, synced, before "database.cdb" takes its new
// bytes, and removes it once the user's file holds them too. Left there (a
// save that could not write the user's file, a stop between the two files),
// it tells the next start which of the two is newer: it names the user's
// file, the digest of its bytes as the store last knew them (none: no file
// known there) and the digest of the bytes "database.cdb" was given.
// Any thread.

#include <QByteArray>
#include <QString>

#include <optional>

namespace NewerCopyMark {

struct Mark
{
    QString chosenPath;
    QByteArray chosenDigest;
    QByteArray databaseDigest;
    bool operator==(const Mark &) const = default;
};

// Beside `databasePath`.
QString pathBeside(const QString &databasePath);
// Nothing when no mark lies there or it cannot be read whole.
std::optional<Mark> read(const QString &markPath);
// Written through a staging file, synced. Returns the failure's text.
std::optional<QString> write(const QString &markPath, const Mark &mark);
// Whether no mark lies there any more.
bool remove(const QString &markPath);

} // namespace NewerCopyMark
