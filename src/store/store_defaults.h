#pragma once

// The user settings that remember the user's own session file across starts:
// "defaultCDBFileBookmark" (bookmark bytes) and "defaultCDBFilePath" (its URL),
// in the application's settings (organisation "Velbra", application "Velbra Zevi").

#include <QByteArray>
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

// Removes both entries.
void removeChosenFile();

} // namespace StoreDefaults
