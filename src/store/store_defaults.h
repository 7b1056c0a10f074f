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
void setChosenFile(const std::optional<QByteArray> &bookmark, const QUrl &url);

// Removes both entries.
void removeChosenFile();

} // namespace StoreDefaults
