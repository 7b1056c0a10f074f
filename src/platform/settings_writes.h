#pragma once

// Entries of the user settings (AppSettings) written off the interface
// thread. Each write of the settings file syncs it to the disk, which a large
// session being written may keep waiting for a long time, and holds the file
// meanwhile, so that any settings opened elsewhere wait too: the writes run
// one at a time, in the order asked for, on a thread of their own, and while
// they are on their way the entries are read from here, so that a read waits
// for none of them. The interface thread reads and writes the settings only
// through here.
//
//   SettingsWrites::write({{key, value}, {oldKey, std::nullopt}});
//   const QVariant now = SettingsWrites::value(key);   // invalid when absent

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace SettingsWrites {

// An entry and its new value, or nothing to remove it.
using Change = std::pair<QString, std::optional<QVariant>>;

// Makes the changes in one write of the settings file.
void write(std::vector<Change> changes);
// The entry as the last write asked for leaves it; invalid when absent.
QVariant value(const QString &key);
// Returns once every write asked for is on disk.
void waitForWrites();
// Once every write asked for is on disk, removes every entry of the
// settings (what a fresh start of a test needs).
void clearAll();

} // namespace SettingsWrites
