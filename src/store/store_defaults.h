#pragma once

// The user settings that remember the user's own session file across starts:
// "defaultCDBFileBookmark" (bookmark bytes) and "defaultCDBFilePath" (its URL),
// in the application's settings (organisation "Velbra", application "Velbra Zevi").

#include "store/session_files.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace StoreDefaults {

std::optional<QByteArray> chosenFileBookmark();
void setChosenFileBookmark(const QByteArray &bookmark);
void removeChosenFileBookmark();

std::optional<QUrl> chosenFilePath();
void setChosenFilePath(const QUrl &url);

// Both entries at once, written in one go: the bookmark, or none, and the URL.
// Written on a thread of its own, since the disk may keep the write waiting;
// read back from here at once. The other setters write after it.
void setChosenFile(const std::optional<QByteArray> &bookmark, const QUrl &url);
// Returns once the settings writes kept off the interface thread (these
// and the session identifiers') are on disk.
void waitForWrites();

// Removes both entries, and the mark below.
void removeChosenFile();

// "defaultCDBFileBehind": a save wrote "database.cdb" but not the user's own
// file, which is behind it until a save writes both. What the next start
// needs to load the newer of the two: the user's file, "database.cdb" as that
// save left it, and the user's file as it stood then (none: no regular file).
struct ChosenFileBehind
{
    QString path;
    SessionFiles::Stamp database;
    std::optional<SessionFiles::Stamp> chosen;
    bool operator==(const ChosenFileBehind &) const = default;
};
std::optional<ChosenFileBehind> chosenFileBehind();
// Written off this thread, in order with the other writes, like setChosenFile().
void setChosenFileBehind(const ChosenFileBehind &behind);
void removeChosenFileBehind();

} // namespace StoreDefaults
