#pragma once

// Reading and writing whole session files, with French texts for failures.
// Safe to call from any thread.

#include <QByteArray>
#include <QString>

#include <optional>

namespace SessionFiles {

// Writes through a temporary file beside the target that then takes its place,
// so that no reader ever finds half a file. Returns the failure's text.
std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes);

// The whole file, or nothing with the failure's text in `error`.
std::optional<QByteArray> read(const QString &path, QString *error);

// Copies a file to a path where nothing exists yet. Returns the failure's text.
std::optional<QString> copy(const QString &from, const QString &to);

// The same file for the store: absolute paths with "." and ".." resolved.
bool samePath(const QString &a, const QString &b);

} // namespace SessionFiles
